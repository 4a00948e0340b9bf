// One ragdoll throw in three body models, side by side in one run: our physics layer (the
// character made from its template, as the game throws it), Bullet's reduced-coordinate
// articulated body (btMultiBody) and Box2D 2.4. A measurement for choosing a body model later,
// not a second physics for the game.
//
// The other two models are built from what our objects hold once the character is made (every
// segment's shapes, mass, inertia, drag and pose, every hinge's pivots, limits and servo spring),
// so all three throw the same body. All get the launch of a power-1 throw: our layer the game's
// own (the throw's impulse at the aim point, then its spin cap); Box2D starts from the velocities
// that leaves every segment; the articulated body takes every segment's momentum as an impulse at
// its centre and keeps what its joints allow (the same total momentum). Breaking is off in all,
// so every joint counts for the whole run. The scene is a ground and a wall met in flight, both
// thicker than a step's travel at launch speed, since the articulated body has no swept tests.
//
// Per model: the median and 99th percentile of one 0.018 s step (µs), the largest joint gap (the
// in-plane distance between the two anchors of any joint over every step, metres; none by
// construction in reduced coordinates), how far the root ended from its start and the largest
// speed of any segment (whether the throws land alike, and whether a model gains energy).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyConstraintSolver.h>
#include <BulletDynamics/Featherstone/btMultiBodyDynamicsWorld.h>
#include <BulletDynamics/Featherstone/btMultiBodyJointLimitConstraint.h>
#include <BulletDynamics/Featherstone/btMultiBodyJointMotor.h>
#include <BulletDynamics/Featherstone/btMultiBodyLinkCollider.h>

#ifdef BRONDIX_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/scene_mirror.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_host.h"
#include "game/ragdoll/stickman_part.h"

namespace {

using namespace brondix::bench;
using bx::Quat;
using bx::Vec3;

constexpr float kDt = brondix::GlobalParameters::PHYSICS_STEP;
constexpr int kSteps = 400;  // 7.2 s: the flight, the wall, the fall, the landing and the settling
constexpr int kCharacter = 0;
constexpr float kPower = 1;
// The solver iterations of our layer, given to the other two as well.
constexpr int kSolverIterations = 10;
constexpr int kBox2dPositionIterations = 3;  // Box2D's own recommendation
// The articulated body's integration is explicit in its joint coordinates: at the joint rates of a
// launch (tens of rad/s) one step of 0.018 s loses the figure's momentum. It is measured both at
// the game's step and with the step cut in four, which holds the flight close to the others.
constexpr int kFineSubsteps = 4;
const Vec3 kCharacterAt{0, 1.0f, 0};  // the root; the feet a little above the ground
// The ground's top is y = 0; the wall's face is 12 m ahead, met on the way up at about 40 m/s.
const Vec3 kGroundAt{0, -1, 0}, kGroundSize{200, 2, 4};
const Vec3 kWallAt{13, 10, 0}, kWallSize{2, 20, 4};

std::string Show(const btTransform& t) {
    const btVector3& p = t.getOrigin();
    btQuaternion q = t.getRotation();
    char text[160];
    std::snprintf(text, sizeof text, "(%.3f %.3f %.3f | %.3f %.3f %.3f %.3f)", p.x(), p.y(), p.z(), q.x(), q.y(), q.z(),
                  q.w());
    return text;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// ---- the throw, as every model receives it ----

// A joint's anchor on each of its bodies, in that body's frame, each at its own body's depth (the
// layer puts the pivot of a body held to the plane at the body's depth).
struct Anchors {
    int own, connected;
    btVector3 inOwn, inConnected;
};

struct Throw {
    Scene scene;
    // Every segment's velocity and spin right after the launch, in our layer.
    std::vector<btVector3> velocity, spin;
    std::vector<Anchors> anchors;
    std::vector<btVector3> inertia;  // per body, in its frame, from the shapes the layer builds
    std::string error;
};

// The layer's shape for a body: one shape at its origin alone, anything else a compound.
btCollisionShape* BodyShape(const BodyDef& d, std::vector<std::unique_ptr<btCollisionShape>>& keep) {
    if (d.shapes.size() == 1 && NearIdentity(d.shapes[0].local)) {
        keep.push_back(MakeShape(d.shapes[0]));
        return keep.back().get();
    }
    auto compound = std::make_unique<btCompoundShape>(true, int(d.shapes.size()));
    for (const ShapeDef& part : d.shapes) {
        keep.push_back(MakeShape(part));
        compound->addChildShape(part.local, keep.back().get());
    }
    btCollisionShape* out = compound.get();
    keep.push_back(std::move(compound));
    return out;
}

// The largest in-plane distance between the two anchors of any joint, bodies at `poses`.
float JointGap(const Throw& t, const std::vector<btTransform>& poses) {
    float worst = 0;
    for (const Anchors& a : t.anchors) {
        btVector3 d = poses[size_t(a.own)] * a.inOwn - poses[size_t(a.connected)] * a.inConnected;
        float g = std::hypot(d.x(), d.y());
        worst = std::isfinite(g) ? std::max(worst, g) : std::numeric_limits<float>::infinity();
    }
    return worst;
}

struct Figures {
    std::vector<double> us;  // per step
    float gap = 0;           // the largest joint gap, m
    float travel = 0;        // how far the root ended from its start, m
    float topSpeed = 0;      // the largest speed of any segment, m/s
};

// ---- our layer ----

class QuietHost : public brondix::StickmanHost {
public:
    bool SlowMoSetting() override { return false; }
    bool SoundSetting() override { return false; }
};

struct Layer {
    bx::Engine engine;
    std::unique_ptr<bx::Physics> physics = bx::Physics::Install(engine);
    QuietHost host;
    std::vector<bx::Collider*> scenery;
    std::vector<bx::RigidBody*> bodies;  // the segments, the root first

    Layer() {
        engine.time.fixedDeltaTime = kDt;
        bx::RegisterPhysicsComponents();
        bx::RegisterMediaComponents();
        brondix::RegisterRagdollComponents();
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        for (auto [at, size] : {std::pair{kGroundAt, kGroundSize}, std::pair{kWallAt, kWallSize}}) {
            bx::Object* o = engine.world.Create("scenery");
            o->transform.SetPosition(at);
            auto* c = o->AddComponent<bx::BoxCollider>();
            c->SetSize(size);
            scenery.push_back(c);
        }
    }
    ~Layer() { engine.world.Clear(); }

    // Makes the character, launches it as the game's throw does and reads the scene back.
    Throw Launch() {
        Throw t;
        brondix::Stickman* s = MakeThrowableCharacter(engine, *physics, host, kCharacter, kCharacterAt, t.error);
        if (!s) return t;
        for (brondix::StickmanPart* p : s->parts())
            if (bx::RigidBody* rb = p->RigidBody()) {
                bodies.push_back(rb);
                for (bx::Joint* j : rb->object()->GetComponents<bx::Joint>())
                    j->breakForce = j->breakTorque = std::numeric_limits<float>::infinity();
            }
        bx::Object* end = s->ArrowEndObject();
        if (bodies.empty() || !end) {
            t.error = "character " + std::to_string(kCharacter) + " has no segments or no aim point";
            return t;
        }
        // Described at rest: the other models start from the same poses.
        t.scene = Describe(*physics, scenery, bodies);
        if (!t.scene.error.empty()) t.error = t.scene.error;
        // The throw's own launch on the bodies at rest: its impulse at the aim point (with the
        // spread of its random factor), then its spin cap.
        end->SetActive(true);
        s->AddArrowForce(kPower);
        s->LimitSpin();
        bool moving = false;
        for (bx::RigidBody* rb : bodies) {
            t.velocity.push_back(Bt(rb->velocity()));
            t.spin.push_back(Bt(rb->angularVelocity()));
            moving = moving || t.velocity.back().length2() > 0;
        }
        if (!moving) t.error = "the throw moved no segment";

        std::vector<std::unique_ptr<btCollisionShape>> keep;
        for (const BodyDef& d : t.scene.bodies) {
            btVector3 inertia(0, 0, 0);
            if (!d.shapes.empty()) BodyShape(d, keep)->calculateLocalInertia(std::max(d.mass, 1e-4f), inertia);
            t.inertia.push_back(inertia);
        }
        for (const JointDef& j : t.scene.joints) {
            if (j.connected < 0) {
                t.error = "a joint holds a segment to the world";
                continue;
            }
            const btTransform& own = t.scene.bodies[size_t(j.own)].start;
            const btTransform& conn = t.scene.bodies[size_t(j.connected)].start;
            btVector3 a = Bt(j.pivot), b = Bt(j.connectedPivot);
            a.setZ(own.getOrigin().z());
            b.setZ(conn.getOrigin().z());
            t.anchors.push_back({j.own, j.connected, own.inverse() * a, conn.inverse() * b});
        }
        return t;
    }

    void Step() { physics->PhysicsStep(kDt); }
    std::vector<btTransform> Poses() const {
        std::vector<btTransform> out;
        for (bx::RigidBody* rb : bodies) out.push_back(Pose(rb->position(), rb->transform().rotation()));
        return out;
    }
};

// A hinge's drive as the layer makes it for a (sub)step of `dt`: off at a stop; a motor's target
// speed and force; or the servo spring, a speed that closes half the error in the step with a
// torque bound from the spring and damper. Angles in degrees with the hinge's sign.
struct Drive {
    bool on = false;
    float velocity = 0, torque = 0;
};
Drive DriveFor(const JointDef& j, float angleDeg, float rateRad, float dt) {
    if (j.useLimits) {
        float centre = 0.5f * (j.limits.min + j.limits.max), half = 0.5f * (j.limits.max - j.limits.min);
        if (half >= 0 && std::fabs(bx::WrapAngle(angleDeg - centre)) > half) return {};  // at a stop
    }
    if (j.useMotor) {
        float target = j.motor.targetVelocity * bx::kDeg2Rad;
        bool on = true;
        if (j.motor.freeSpin) on = target > 0 ? rateRad < target : (target < 0 ? rateRad > target : false);
        return {on, target, std::max(0.0f, j.motor.force)};
    }
    if (j.useSpring) {
        float e = bx::WrapAngle(j.spring.targetPosition - angleDeg) * bx::kDeg2Rad;
        float k = std::max(0.0f, j.spring.spring), c = std::max(0.0f, j.spring.damper);
        return {true, 0.5f * e / dt, k * std::fabs(e) + c * std::fabs(rateRad) + 1e-3f};
    }
    return {};
}

// A hinge's limits in radians, turned by whole turns so that their middle lies within half a turn
// of the angle at the start (0): the layer's hinge reads its angle around that middle, while the
// other two take their angle as it runs.
std::pair<float, float> Limits(const JointDef& j) {
    float centre = 0.5f * (j.limits.min + j.limits.max);
    float shift = bx::WrapAngle(centre) - centre;
    return {(j.limits.min + shift) * bx::kDeg2Rad, (j.limits.max + shift) * bx::kDeg2Rad};
}

// ---- Bullet's articulated body ----

// The segments as one tree: the root segment is the free base, every other segment a link on a
// revolute joint about the hinge's axis (z), with the hinge's limits and its servo spring as a
// joint motor. The base is put back into the plane after every step.
struct Articulated {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btMultiBodyConstraintSolver solver;
    btMultiBodyDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    std::unique_ptr<btMultiBody> body;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    // Per segment in tree order (0 the root, which is Bullet's base; l is Bullet's link l − 1).
    std::vector<std::unique_ptr<btMultiBodyLinkCollider>> colliders;
    std::vector<std::unique_ptr<btMultiBodyJointMotor>> motors;  // null where the hinge has no drive
    std::vector<int> bodyOf, jointOf, parentLink;                // the scene's body and hinge; the parent
    std::vector<float> linearKeep, angularKeep;                  // the part of a substep's velocity kept
    std::vector<std::unique_ptr<btMultiBodyJointLimitConstraint>> limits;
    btAlignedObjectArray<btScalar> scratchR;
    btAlignedObjectArray<btVector3> scratchV;
    btAlignedObjectArray<btMatrix3x3> scratchM;
    btAlignedObjectArray<btQuaternion> scratchQ;
    btAlignedObjectArray<btVector3> scratchO;
    std::string error;
    int substeps;  // per 0.018 s step

    Articulated(const Throw& t, int substeps) : substeps(substeps) {
        const Scene& s = t.scene;
        world.setGravity({0, -9.81f, 0});
        world.getSolverInfo().m_numIterations = kSolverIterations;
        filter.masks = s.layerMasks;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        AddScenery(world, s, shapes, statics);
        if (!Order(s)) return;
        int n = int(bodyOf.size());
        const BodyDef& root = s.bodies[0];
        body = std::make_unique<btMultiBody>(n - 1, std::max(root.mass, 1e-4f), t.inertia[0], false, true);
        body->setBaseWorldTransform(root.start);
        body->setLinearDamping(0);  // drag is applied as the layer's, below
        body->setAngularDamping(0);
        body->setHasSelfCollision(true);
        body->setMaxCoordinateVelocity(1000);  // rad/s and m/s; the default (100) clips a launched limb
        for (int l = 0; l < n; ++l) {
            const BodyDef& d = s.bodies[size_t(bodyOf[size_t(l)])];
            float mass = std::max(d.mass, 1e-4f);
            const btVector3& inertia = t.inertia[size_t(bodyOf[size_t(l)])];
            btQuaternion q = d.start.getRotation();
            if (l > 0) {
                const JointDef& j = s.joints[size_t(jointOf[size_t(l)])];
                const btTransform& parent = s.bodies[size_t(j.connected)].start;
                // One pivot on the hinge's axis, at the segment's depth: the depth step between
                // neighbours lies along the axis, so it only carries the segment to its own plane.
                btVector3 a = Bt(j.pivot), b = Bt(j.connectedPivot);
                a.setZ(d.start.getOrigin().z());
                b.setZ(a.z());
                btVector3 parentToPivot = quatRotate(parent.getRotation().inverse(), b - parent.getOrigin());
                btVector3 pivotToCom = quatRotate(q.inverse(), d.start.getOrigin() - a);
                // The layer's hinge angle is the segment's turn from its parent, counter-clockwise
                // (about +z): the link's angle has the same sign.
                body->setupRevolute(l - 1, mass, inertia, parentLink[size_t(l)] - 1, q.inverse() * parent.getRotation(),
                                    quatRotate(q.inverse(), btVector3(0, 0, 1)), parentToPivot, pivotToCom, !j.collide);
            }
            float h = kDt / float(substeps);
            linearKeep.push_back(1.0f / (1.0f + std::max(0.0f, d.drag) * h));
            angularKeep.push_back(1.0f / (1.0f + std::max(0.0f, d.angularDrag) * h));
        }
        body->finalizeMultiDof();
        world.addMultiBody(body.get());
        for (int l = 0; l < n; ++l) {
            const BodyDef& d = s.bodies[size_t(bodyOf[size_t(l)])];
            auto c = std::make_unique<btMultiBodyLinkCollider>(body.get(), l - 1);
            c->setCollisionShape(BodyShape(d, shapes));
            c->setWorldTransform(d.start);
            c->setFriction(d.friction);
            c->setRestitution(d.bounciness);
            c->setUserIndex(d.layer);
            world.addCollisionObject(c.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            if (l == 0) body->setBaseCollider(c.get());
            else body->getLink(l - 1).m_collider = c.get();
            colliders.push_back(std::move(c));
        }
        motors.resize(size_t(n));
        for (int l = 1; l < n; ++l) {
            const JointDef& j = s.joints[size_t(jointOf[size_t(l)])];
            if (j.useLimits) {
                auto [lower, upper] = Limits(j);
                limits.push_back(std::make_unique<btMultiBodyJointLimitConstraint>(body.get(), l - 1, lower, upper));
                world.addMultiBodyConstraint(limits.back().get());
            }
            if (j.useSpring || j.useMotor) {
                motors[size_t(l)] = std::make_unique<btMultiBodyJointMotor>(body.get(), l - 1, 0.0f, 0.0f);
                world.addMultiBodyConstraint(motors[size_t(l)].get());
            }
        }
        body->forwardKinematics(scratchQ, scratchO);
        body->updateCollisionObjectWorldTransforms(scratchQ, scratchO);
        for (int l = 0; l < n && error.empty(); ++l) {
            const btTransform& want = s.bodies[size_t(bodyOf[size_t(l)])].start;
            const btTransform& got = colliders[size_t(l)]->getWorldTransform();
            btQuaternion dq = got.getRotation().inverse() * want.getRotation();
            if (got.getOrigin().distance(want.getOrigin()) > 1e-3f || std::fabs(std::fabs(dq.w()) - 1) > 1e-5f)
                error = "the articulated body does not start in the character's pose (link " + std::to_string(l) +
                        ": " + Show(got) + " against " + Show(want) + ")";
        }
    }
    ~Articulated() {
        for (auto& m : motors)
            if (m) world.removeMultiBodyConstraint(m.get());
        for (auto& c : limits) world.removeMultiBodyConstraint(c.get());
        for (auto& c : colliders) world.removeCollisionObject(c.get());
        if (body) world.removeMultiBody(body.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }

    // Links in an order where every parent comes before its children, the root first; every
    // segment but the root must hang from exactly one hinge.
    bool Order(const Scene& s) {
        size_t n = s.bodies.size();
        std::vector<int> up(n, -1);
        for (size_t i = 0; i < s.joints.size(); ++i) {
            const JointDef& j = s.joints[i];
            if (!j.hinge || j.connected < 0 || up[size_t(j.own)] >= 0 || j.own == 0) {
                error = "the segments' joints are not one tree of hinges from the root";
                return false;
            }
            up[size_t(j.own)] = int(i);
        }
        bodyOf = {0};
        jointOf = {-1};
        parentLink = {-1};
        for (size_t k = 0; k < bodyOf.size(); ++k)
            for (size_t b = 0; b < n; ++b)
                if (up[b] >= 0 && s.joints[size_t(up[b])].connected == bodyOf[k]) {
                    bodyOf.push_back(int(b));
                    jointOf.push_back(up[b]);
                    parentLink.push_back(int(k));
                }
        if (bodyOf.size() != n) error = "some segments hang from no hinge";
        return error.empty();
    }

    // The launch: each segment's momentum after our layer's launch, given to its link as an
    // impulse at its centre (and its spin as an angular impulse) through the tree's response, the
    // solver's way. The tree takes the part of that motion its joints allow, with the same total
    // momentum: what a perfectly stiff joint would leave of the layer's launch.
    void Launch(const Throw& t) {
        size_t dofs = size_t(6 + body->getNumDofs());
        body->computeAccelerationsArticulatedBodyAlgorithmMultiDof(0, scratchR, scratchV, scratchM, false, false,
                                                                   false);
        std::vector<btScalar> jac(dofs), dv(dofs);
        auto impulse = [&](int link, const btVector3& angular, const btVector3& linear, float amount) {
            if (amount == 0) return;
            body->fillConstraintJacobianMultiDof(link - 1, colliders[size_t(link)]->getWorldTransform().getOrigin(),
                                                 angular, linear, jac.data(), scratchR, scratchV, scratchM);
            body->calcAccelerationDeltasMultiDof(jac.data(), dv.data(), scratchR, scratchV);
            body->applyDeltaVeeMultiDof(dv.data(), amount);
        };
        for (size_t l = 0; l < bodyOf.size(); ++l) {
            size_t b = size_t(bodyOf[l]);
            float mass = std::max(t.scene.bodies[b].mass, 1e-4f);
            const btVector3 none(0, 0, 0);
            impulse(int(l), none, {1, 0, 0}, mass * t.velocity[b].x());
            impulse(int(l), none, {0, 1, 0}, mass * t.velocity[b].y());
            impulse(int(l), {0, 0, 1}, none, t.inertia[b].z() * t.spin[b].z());
        }
    }

    // Each substep as the layer makes its own: drag, then the hinges' drives for its length.
    void Step(const Throw& t) {
        float h = kDt / float(substeps);
        for (int k = 0; k < substeps; ++k) {
            // Drag as the layer's (the part of the velocity a body keeps): on the base's motion and
            // on every hinge rate, which is exact when the segments share their drag.
            body->setBaseVel(body->getBaseVel() * linearKeep[0]);
            body->setBaseOmega(body->getBaseOmega() * angularKeep[0]);
            for (size_t l = 1; l < bodyOf.size(); ++l) {
                int link = int(l) - 1;
                body->setJointVel(link, body->getJointVel(link) * angularKeep[l]);
                if (!motors[l]) continue;
                const JointDef& j = t.scene.joints[size_t(jointOf[l])];
                Drive d = DriveFor(j, body->getJointPos(link) * bx::kRad2Deg, body->getJointVel(link), h);
                motors[l]->setVelocityTarget(d.velocity);
                motors[l]->setMaxAppliedImpulse(d.on ? d.torque * h : 0.0f);
            }
            world.stepSimulation(h, 0, h);
            HoldToPlane(t);
        }
    }

    // The hinges all turn about z, so only the base can leave the plane: put it back (depth, tilt
    // and the velocities out of the plane), as the layer's frozen axes do for every body.
    void HoldToPlane(const Throw& t) {
        btVector3 v = body->getBaseVel(), w = body->getBaseOmega();
        body->setBaseVel({v.x(), v.y(), 0});
        body->setBaseOmega({0, 0, w.z()});
        const btTransform& start = t.scene.bodies[0].start;
        btTransform now = body->getBaseWorldTransform();
        // The turn about z from the start, with any tilt dropped.
        btQuaternion turn = now.getRotation() * start.getRotation().inverse();
        float angle = 2 * std::atan2(turn.z(), turn.w());
        btVector3 p = now.getOrigin();
        body->setBaseWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), angle) * start.getRotation(),
                                                {p.x(), p.y(), start.getOrigin().z()}));
        body->forwardKinematics(scratchQ, scratchO);
        body->updateCollisionObjectWorldTransforms(scratchQ, scratchO);
    }

    std::vector<btTransform> Poses() const {
        std::vector<btTransform> out(bodyOf.size());
        for (size_t l = 0; l < bodyOf.size(); ++l) out[size_t(bodyOf[l])] = colliders[l]->getWorldTransform();
        return out;
    }
};

#ifdef BRONDIX_HAVE_BOX2D
// ---- Box2D ----

// Bodies start at angle 0 with their fixtures laid out as the segments lie at the start, so a
// body's pose is its start pose turned by its angle about z.
struct Flat {
    // What the contact filter knows of a fixture's body: the scene index (−1: scenery), its
    // layer and its depth span, since the segments lie at different depths and only those whose
    // spans overlap can touch.
    struct Tag {
        int body;
        int layer;
        float zMin, zMax;
    };
    struct Filter : b2ContactFilter {
        const uint32_t* masks = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            auto* ta = reinterpret_cast<const Tag*>(a->GetUserData().pointer);
            auto* tb = reinterpret_cast<const Tag*>(b->GetUserData().pointer);
            return ((masks[ta->layer] >> tb->layer) & 1u) && ta->zMin <= tb->zMax && tb->zMin <= ta->zMax;
        }
    };
    // Bullet's way of mixing two materials (products), where Box2D would take a root and a maximum.
    struct Materials : b2ContactListener {
        void PreSolve(b2Contact* c, const b2Manifold*) override {
            c->SetFriction(c->GetFixtureA()->GetFriction() * c->GetFixtureB()->GetFriction());
            c->SetRestitution(c->GetFixtureA()->GetRestitution() * c->GetFixtureB()->GetRestitution());
        }
    };

    b2World world{b2Vec2(0, -9.81f)};
    Filter filter;
    Materials materials;
    std::vector<Tag> tags;
    std::vector<b2Body*> bodies;
    std::vector<b2RevoluteJoint*> joints;
    std::vector<btTransform> start;
    std::string error;

    // `continuous`: Box2D's own default, the time of impact of every segment against scenery
    // (which moves bodies without their joints, and so pulls joints apart).
    Flat(const Throw& t, bool continuous) {
        const Scene& s = t.scene;
        filter.masks = s.layerMasks;
        world.SetContactFilter(&filter);
        world.SetContactListener(&materials);
        world.SetContinuousPhysics(continuous);
        size_t count = s.scenery.size();
        for (const BodyDef& d : s.bodies) count += d.shapes.size();
        tags.reserve(count);  // fixtures point into it
        for (const BodyDef& d : s.scenery) {
            b2BodyDef def;
            b2Body* b = world.CreateBody(&def);
            AddShape(b, d.shapes[0], btMatrix3x3::getIdentity(), d, Span(d.shapes[0], btTransform::getIdentity()), -1);
        }
        for (size_t i = 0; i < s.bodies.size(); ++i) {
            const BodyDef& d = s.bodies[i];
            using namespace bx::RigidbodyConstraints;
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(d.start.getOrigin().x(), d.start.getOrigin().y());
            def.linearDamping = std::max(0.0f, d.drag);  // Box2D keeps 1 / (1 + h·c), as the layer
            def.angularDamping = std::max(0.0f, d.angularDrag);
            def.fixedRotation = d.constraints & FreezeRotationZ;
            def.gravityScale = d.gravity ? 1.0f : 0.0f;
            b2Body* b = world.CreateBody(&def);
            float zMin = std::numeric_limits<float>::infinity(), zMax = -zMin;
            for (const ShapeDef& sh : d.shapes) {
                auto [lo, hi] = Span(sh, d.start);
                zMin = std::min(zMin, lo);
                zMax = std::max(zMax, hi);
            }
            for (const ShapeDef& sh : d.shapes) AddShape(b, sh, d.start.getBasis(), d, {zMin, zMax}, int(i));
            b2MassData mass{std::max(d.mass, 1e-4f), b2Vec2(0, 0), t.inertia[i].z()};
            b->SetMassData(&mass);
            bodies.push_back(b);
            start.push_back(d.start);
        }
        for (const JointDef& j : s.joints) {
            if (!j.hinge || j.connected < 0) {
                error = "a joint that is not a hinge between two segments";
                return;
            }
            b2RevoluteJointDef def;
            def.bodyA = bodies[size_t(j.connected)];
            def.bodyB = bodies[size_t(j.own)];
            def.localAnchorA = def.bodyA->GetLocalPoint(b2Vec2(j.connectedPivot.x, j.connectedPivot.y));
            def.localAnchorB = def.bodyB->GetLocalPoint(b2Vec2(j.pivot.x, j.pivot.y));
            def.referenceAngle = 0;
            def.collideConnected = j.collide;
            // Box2D's joint angle has the hinge's sign: bodyB's turn from bodyA, counter-clockwise.
            def.enableLimit = j.useLimits;
            std::tie(def.lowerAngle, def.upperAngle) = Limits(j);
            joints.push_back(static_cast<b2RevoluteJoint*>(world.CreateJoint(&def)));
        }
    }

    static std::pair<float, float> Span(const ShapeDef& sh, const btTransform& frame) {
        std::vector<std::unique_ptr<btCollisionShape>> keep;
        keep.push_back(MakeShape(sh));
        btVector3 lo, hi;
        keep.back()->getAabb(frame * sh.local, lo, hi);
        return {lo.z(), hi.z()};
    }

    // The shape in the body's frame at angle 0: its offset and axes turned by the start pose. A
    // capsule is a box between two circles; every shape must lie in the plane.
    void AddShape(b2Body* b, const ShapeDef& sh, const btMatrix3x3& turn, const BodyDef& d,
                  std::pair<float, float> span, int body) {
        tags.push_back({body, d.layer, span.first, span.second});
        btVector3 c = turn * sh.local.getOrigin();
        btMatrix3x3 axes = turn * sh.local.getBasis();
        b2FixtureDef f;
        f.friction = d.friction;
        f.restitution = d.bounciness;
        f.restitutionThreshold = 0.2f;  // Bullet's
        f.density = 0;                  // the mass is set as the layer's
        f.userData.pointer = reinterpret_cast<uintptr_t>(&tags.back());
        auto add = [&](const b2Shape& shape) {
            f.shape = &shape;
            b->CreateFixture(&f);
        };
        b2Vec2 at(c.x(), c.y());
        if (sh.kind == ShapeDef::Kind::Sphere) {
            b2CircleShape circle;
            circle.m_p = at;
            circle.m_radius = sh.size.x;
            add(circle);
            return;
        }
        if (sh.kind == ShapeDef::Kind::Box) {
            if (std::fabs(std::fabs(axes[2][2]) - 1) > 1e-4f) error = "a box tilted out of the plane";
            b2PolygonShape box;
            box.SetAsBox(0.5f * sh.size.x, 0.5f * sh.size.y, at, std::atan2(axes[1][0], axes[0][0]));
            add(box);
            return;
        }
        btVector3 dir = axes.getColumn(sh.axis);
        float r = sh.size.x, half = std::max(0.0f, 0.5f * sh.size.y - r);
        b2CircleShape cap;
        cap.m_radius = r;
        if (std::hypot(dir.x(), dir.y()) < 0.999f) {
            error = "a capsule tilted out of the plane";
            return;
        }
        b2Vec2 along(dir.x() * half, dir.y() * half);
        if (half > b2_linearSlop) {
            b2PolygonShape box;
            box.SetAsBox(half, r - b2_polygonRadius, at, std::atan2(dir.y(), dir.x()));
            add(box);
        }
        for (float side : {-1.0f, 1.0f}) {
            cap.m_p = at + side * along;
            add(cap);
        }
    }

    void Launch(const Throw& t) {  // the layer's launch as it stands
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->SetLinearVelocity(b2Vec2(t.velocity[i].x(), t.velocity[i].y()));
            bodies[i]->SetAngularVelocity(t.spin[i].z());
        }
    }

    void Step(const Throw& t) {
        for (size_t i = 0; i < joints.size(); ++i) {
            b2RevoluteJoint* h = joints[i];
            const JointDef& j = t.scene.joints[i];
            if (!j.useSpring && !j.useMotor) continue;
            Drive d = DriveFor(j, h->GetJointAngle() * bx::kRad2Deg, h->GetJointSpeed(), kDt);
            h->EnableMotor(d.on);
            h->SetMotorSpeed(d.velocity);
            h->SetMaxMotorTorque(d.torque);
        }
        world.Step(kDt, kSolverIterations, kBox2dPositionIterations);
    }

    std::vector<btTransform> Poses() const {
        std::vector<btTransform> out;
        for (size_t i = 0; i < bodies.size(); ++i) {
            b2Vec2 p = bodies[i]->GetPosition();
            btTransform pose(btQuaternion(btVector3(0, 0, 1), bodies[i]->GetAngle()) * start[i].getRotation(),
                             btVector3(p.x, p.y, start[i].getOrigin().z()));
            out.push_back(pose);
        }
        return out;
    }
};
#endif

// ---- the run ----

// One model in the comparison: its step (timed) and its segments' poses after it.
struct Model {
    std::string name;
    std::function<void()> step;
    std::function<std::vector<btTransform>()> poses;
    Figures figures;
    std::vector<btTransform> last;
};

// The largest speed of any segment between two poses a step apart (m/s): the launch at power 1
// gives about 50; a model that gains energy shows it here.
float TopSpeed(const std::vector<btTransform>& before, const std::vector<btTransform>& after) {
    float top = 0;
    for (size_t i = 0; i < after.size(); ++i)
        top = std::max(top, after[i].getOrigin().distance(before[i].getOrigin()) / kDt);
    return top;
}

// Every iteration makes the worlds afresh and throws once in each, stepping them in turn (the
// order rotating each step, so that machine noise hits all alike); only the steps are timed.
void BM_BodyModels(benchmark::State& state) {
    std::vector<std::string> names;  // of the models, the layer first
    std::vector<Figures> figures;
    size_t segments = 0, joints = 0;
    for (auto _ : state) {
        Layer layer;
        Throw t = layer.Launch();
        if (!t.error.empty()) {
            state.SkipWithError(t.error.c_str());
            return;
        }
        segments = t.scene.bodies.size();
        joints = t.scene.joints.size();
        Articulated tree(t, 1), fineTree(t, kFineSubsteps);
        for (Articulated* a : {&tree, &fineTree}) {
            if (!a->error.empty()) {
                state.SkipWithError(a->error.c_str());
                return;
            }
            a->Launch(t);
        }
        std::vector<Model> models = {
            {"layer", [&] { layer.Step(); }, [&] { return layer.Poses(); }},
            {"multibody", [&] { tree.Step(t); }, [&] { return tree.Poses(); }},
            {"multibody_sub" + std::to_string(kFineSubsteps), [&] { fineTree.Step(t); },
             [&] { return fineTree.Poses(); }},
        };
#ifdef BRONDIX_HAVE_BOX2D
        Flat flat(t, true), discrete(t, false);
        for (Flat* f : {&flat, &discrete}) {
            if (!f->error.empty()) {
                state.SkipWithError(f->error.c_str());
                return;
            }
            f->Launch(t);
        }
        models.push_back({"box2d", [&] { flat.Step(t); }, [&] { return flat.Poses(); }});
        models.push_back({"box2d_discrete", [&] { discrete.Step(t); }, [&] { return discrete.Poses(); }});
#endif
        for (Model& m : models) m.last = m.poses();
        if (names.empty())
            for (const Model& m : models) names.push_back(m.name);
        figures.resize(models.size());
        double total = 0;
        for (int i = 0; i < kSteps; ++i)
            for (size_t k = 0; k < models.size(); ++k) {
                Model& m = models[(size_t(i) + k) % models.size()];
                auto t0 = std::chrono::steady_clock::now();
                m.step();
                double s = Seconds(t0, std::chrono::steady_clock::now());
                m.figures.us.push_back(s * 1e6);
                total += s;
                std::vector<btTransform> now = m.poses();
                m.figures.gap = std::max(m.figures.gap, JointGap(t, now));
                m.figures.topSpeed = std::max(m.figures.topSpeed, TopSpeed(m.last, now));
                m.last = std::move(now);
            }
        for (size_t k = 0; k < models.size(); ++k) {
            Figures& f = figures[k];
            Model& m = models[k];
            f.us.insert(f.us.end(), m.figures.us.begin(), m.figures.us.end());
            f.gap = std::max(f.gap, m.figures.gap);
            f.topSpeed = std::max(f.topSpeed, m.figures.topSpeed);
            btVector3 d = m.last[0].getOrigin() - t.scene.bodies[0].start.getOrigin();
            f.travel = std::hypot(d.x(), d.y());
        }
        state.SetIterationTime(total);
    }
    if (figures.empty()) return;
    float layerUs = Median(figures[0].us);
    for (size_t k = 0; k < names.size(); ++k) {
        Figures& f = figures[k];
        float us = Median(f.us);
        state.counters[names[k] + "_us"] = us;
        if (k > 0) state.counters[names[k] + "_vs_layer"] = layerUs > 0 ? us / layerUs : 0;
        state.counters[names[k] + "_p99_us"] = P99(f.us);
        state.counters[names[k] + "_gap_m"] = f.gap;
        state.counters[names[k] + "_travel_m"] = f.travel;
        state.counters[names[k] + "_top_speed"] = f.topSpeed;
    }
#ifndef BRONDIX_HAVE_BOX2D
    state.SetLabel("built without Box2D: no box2d figures");
#endif
    state.counters["segments"] = double(segments);
    state.counters["joints"] = double(joints);
    state.counters["steps"] = kSteps;
}

}  // namespace

BENCHMARK(BM_BodyModels)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
