// The reference physics scene, stepped through our layer (with its notifications) and as the
// same bodies in a bare Bullet world built here, with the same solver settings, springs,
// motors and kicks. Report both medians per step and their ratio.
//
// Scene: the first character made from its template as the game makes it (fourteen segments,
// thirteen hinges with limits and servo springs), put in its first start pose and switched to
// dynamic as the throw does; a 5-body vehicle (2 motorised wheel hinges, 2 fixed joints) and a
// slope of 30 static boxes. Both tumble down the slope with seeded kicks every 40 steps and are
// put back every 600 steps or when they leave the slope.
//
// The bare world is not a second description of the scene: it is built from our objects once
// they are made (every body's colliders, sizes, mass, drag and pose, every joint's pivot, limits,
// spring and motor), so the two worlds hold the same scene whatever the templates say.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/scene_mirror.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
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
constexpr int kKickEvery = 40;
constexpr int kResetEvery = 600;
constexpr float kSlopeDeg = -25;
constexpr int kCharacter = 0;
const Vec3 kCharacterAt{1.5f, 3.2f, 0};  // the root; the feet hang about 2.6 above the slope
const Vec3 kVehicleAt{9, 0.5f, 0};
const Vec3 kGroundSize{2.2f, 0.5f, 4};
// Steps from rest, in the air, after which every body of one world must lie this close to its
// twin in the other (both run the same Bullet code, so a faithful mirror is exact).
constexpr int kMirrorCheckSteps = 20;
constexpr float kMirrorTolerance = 1e-3f;

// The slope: 30 boxes 2.2 long stepping down at 25°.
std::vector<Vec3> SlopeBoxes() {
    std::vector<Vec3> out;
    float a = kSlopeDeg * bx::kDeg2Rad;
    for (int i = 0; i < 30; ++i) out.push_back({2.0f * float(i) * std::cos(a), 2.0f * float(i) * std::sin(a), 0});
    return out;
}

struct Kick {
    int body;
    Vec3 impulse;
};
std::vector<Kick> Kicks(const Scene& s, int count) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Kick> k;
    for (int i = 0; i < count; ++i) {
        int b = i % 3 == 2 ? s.chassis : s.ragdoll[size_t(rng() % s.ragdoll.size())];
        k.push_back({b, Vec3{u(rng) * 15, 10 + u(rng) * 10, 0}});
    }
    return k;
}

// ---- bare Bullet ----

struct Bare {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<btTransform> start;
    bx::PhysicsSettings tuning;  // our layer's, as far as a bare world has them

    explicit Bare(const Scene& s, const bx::PhysicsSettings& t) : tuning(t) {
        world.getSolverInfo().m_numIterations = tuning.solverIterations;
        world.getSolverInfo().m_erp = tuning.fixedJointErp;
        world.getSolverInfo().m_erp2 = tuning.contactErp;
        world.getSolverInfo().m_splitImpulse = tuning.splitImpulse;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = tuning.splitPenetration;
        const btVector3 gravity(0, -9.81f, 0);
        world.setGravity(gravity);
        world.setForceUpdateAllAabbs(false);  // as the layer does
        filter.masks = s.layerMasks;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        AddScenery(world, s, shapes, statics);
        for (const BodyDef& d : s.bodies) {
            // One shape at the body's origin stands alone; anything else is a compound.
            btCollisionShape* sh;
            if (d.shapes.size() == 1 && NearIdentity(d.shapes[0].local)) {
                shapes.push_back(MakeShape(d.shapes[0]));
                sh = shapes.back().get();
            } else {
                auto compound = std::make_unique<btCompoundShape>(true, int(d.shapes.size()));
                for (const ShapeDef& part : d.shapes) {
                    shapes.push_back(MakeShape(part));
                    compound->addChildShape(part.local, shapes.back().get());
                }
                sh = compound.get();
                shapes.push_back(std::move(compound));
            }
            start.push_back(d.start);
            motions.push_back(std::make_unique<btDefaultMotionState>(d.start));
            float mass = std::max(d.mass, 1e-4f);
            btVector3 inertia;
            sh->calculateLocalInertia(mass, inertia);
            auto rb = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), sh, inertia));
            using namespace bx::RigidbodyConstraints;
            unsigned c = d.constraints;
            rb->setLinearFactor({c & FreezePositionX ? 0.f : 1.f, c & FreezePositionY ? 0.f : 1.f,
                                 c & FreezePositionZ ? 0.f : 1.f});
            rb->setAngularFactor({c & FreezeRotationX ? 0.f : 1.f, c & FreezeRotationY ? 0.f : 1.f,
                                  c & FreezeRotationZ ? 0.f : 1.f});
            rb->setFriction(d.friction);
            rb->setRestitution(d.bounciness);
            rb->setDamping(DampingFor(d.drag, kDt), DampingFor(d.angularDrag, kDt));
            btVector3 mn, mx;
            sh->getAabb(btTransform::getIdentity(), mn, mx);
            float thin = std::min(mx.x() - mn.x(), mx.y() - mn.y());
            rb->setCcdMotionThreshold(thin);
            rb->setCcdSweptSphereRadius(0.4f * thin);
            rb->setUserIndex(d.layer);
            world.addRigidBody(rb.get());
            if (!d.gravity) rb->setGravity({0, 0, 0});
            bodies.push_back(std::move(rb));
        }
        for (const JointDef& j : s.joints) {
            btRigidBody& B = *bodies[size_t(j.own)];
            btRigidBody& A = j.connected >= 0 ? *bodies[size_t(j.connected)] : btTypedConstraint::getFixedBody();
            // The frames as the layer makes them: hinge axis world −z; a body held to the plane
            // gets its pivot at its own depth.
            btMatrix3x3 basis = j.hinge ? btMatrix3x3(1, 0, 0, 0, -1, 0, 0, 0, -1) : btMatrix3x3::getIdentity();
            btTransform w(basis, Bt(j.pivot)), wa(basis, Bt(j.connectedPivot));
            auto inPlane = [](const btRigidBody& b) {
                return b.getLinearFactor().z() == 0 && b.getAngularFactor().x() == 0 && b.getAngularFactor().y() == 0;
            };
            if (inPlane(B) && (j.connected < 0 || inPlane(A))) {
                w.getOrigin().setZ(B.getCenterOfMassPosition().z());
                if (j.connected >= 0) wa.getOrigin().setZ(A.getCenterOfMassPosition().z());
            }
            btTransform fa = A.getCenterOfMassTransform().inverse() * wa, fb = B.getCenterOfMassTransform().inverse() * w;
            if (j.hinge) {
                auto h = std::make_unique<btHingeConstraint>(A, B, fa, fb, false);
                h->setParam(BT_CONSTRAINT_STOP_ERP, tuning.stopErp);
                h->setParam(BT_CONSTRAINT_ERP, tuning.jointErp);
                joints.push_back(std::move(h));
            } else {
                joints.push_back(std::make_unique<btFixedConstraint>(A, B, fa, fb));
            }
            if (std::isfinite(j.breakForce)) joints.back()->setBreakingImpulseThreshold(j.breakForce * kDt);
            world.addConstraint(joints.back().get(), !j.collide);
        }
    }
    ~Bare() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    // Limits, motors and servo springs, as the layer drives its hinges before a step.
    void Drive(const Scene& s) {
        for (size_t i = 0; i < s.joints.size(); ++i) {
            const JointDef& j = s.joints[i];
            if (!j.hinge) continue;
            auto* h = static_cast<btHingeConstraint*>(joints[i].get());
            if (j.useLimits) h->setLimit(j.limits.min * bx::kDeg2Rad, j.limits.max * bx::kDeg2Rad, 0.9f, 1.0f, 0.0f);
            else h->setLimit(1, -1);
            btRigidBody& own = *bodies[size_t(j.own)];
            float rate = own.getAngularVelocity().z() -
                         (j.connected >= 0 ? bodies[size_t(j.connected)]->getAngularVelocity().z() : 0.0f);
            bool atStop = false;
            if (j.useLimits) {
                float centre = 0.5f * (j.limits.min + j.limits.max), half = 0.5f * (j.limits.max - j.limits.min);
                atStop = half >= 0 && std::fabs(bx::WrapAngle(h->getHingeAngle() * bx::kRad2Deg - centre)) > half;
            }
            if (atStop) {
                h->enableMotor(false);
            } else if (j.useMotor) {
                float target = j.motor.targetVelocity * bx::kDeg2Rad;
                bool on = true;
                if (j.motor.freeSpin) on = target > 0 ? rate < target : (target < 0 ? rate > target : false);
                h->enableAngularMotor(on, target, std::max(0.0f, j.motor.force) * kDt);
                if (on && target != 0 && !own.isActive()) own.activate(true);
            } else if (j.useSpring) {
                float e = bx::WrapAngle(j.spring.targetPosition - h->getHingeAngle() * bx::kRad2Deg) * bx::kDeg2Rad;
                float k = std::max(0.0f, j.spring.spring), c = std::max(0.0f, j.spring.damper);
                float servo = std::clamp(0.5f * e / kDt, -tuning.springMaxRate, tuning.springMaxRate);
                h->enableAngularMotor(true, servo, (k * std::fabs(e) + c * std::fabs(rate) + 1e-3f) * kDt);
            } else {
                h->enableMotor(false);
            }
        }
    }
    void Step(const Scene& s) {
        Drive(s);
        world.stepSimulation(kDt, 0, kDt);
    }
    void Reset() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->setWorldTransform(start[i]);
            bodies[i]->setInterpolationWorldTransform(start[i]);
            motions[i]->setWorldTransform(start[i]);
            bodies[i]->setLinearVelocity({0, 0, 0});
            bodies[i]->setAngularVelocity({0, 0, 0});
            bodies[i]->activate(true);
        }
    }
    Vec3 Position(int body) const {
        const btVector3& p = bodies[size_t(body)]->getWorldTransform().getOrigin();
        return {p.x(), p.y(), p.z()};
    }
};

// ---- our layer ----

// Stands in for the vehicle's contact handlers: touches the data the way they do. The segments
// have their own (damage, ground contact), which run inside the step as in the game.
class HitCounter : public bx::Component {
public:
    int hits = 0;
    float worst = 0;
    void OnContactBegin(const bx::Contact& c) override {
        ++hits;
        worst = std::max(worst, c.relativeVelocity.Length());
    }
    void OnContactStay(const bx::Contact& c) override { worst = std::max(worst, c.relativeVelocity.SqrLength() * 0); }
};

// The attempt around the character, silent: no score, sound, effect or slow motion.
class QuietHost : public brondix::StickmanHost {
public:
    bool SlowMoSetting() override { return false; }
    bool SoundSetting() override { return false; }
};

// The scene through our layer: the slope, the character from its template and the vehicle, with
// their colliders, bodies, joints and contact listeners.
struct Layer {
    bx::Engine engine;
    std::unique_ptr<bx::Physics> physics = bx::Physics::Install(engine);
    QuietHost host;
    std::vector<bx::Collider*> scenery;
    std::vector<bx::RigidBody*> bodies;  // the character's segments (spine1 first), then the vehicle's
    std::vector<int> ragdoll;
    int chassis = 0;
    std::vector<std::pair<Vec3, Quat>> start;  // every body's pose when the scene was read
    std::string error;

    Layer() {
        engine.time.fixedDeltaTime = kDt;
        bx::RegisterPhysicsComponents();
        bx::RegisterMediaComponents();
        brondix::RegisterRagdollComponents();
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        for (Vec3 p : SlopeBoxes()) {
            bx::Object* o = engine.world.Create("ground");
            o->transform.SetPosition(p);
            o->transform.SetEulerAngles({0, 0, kSlopeDeg});
            auto* c = o->AddComponent<bx::BoxCollider>();
            c->SetSize(kGroundSize);
            scenery.push_back(c);
        }
        if (!MakeCharacter()) return;
        MakeVehicle();
    }
    ~Layer() { engine.world.Clear(); }

    // As the game makes and throws it: from the template, in the first start pose for no vehicle,
    // its hinges made while posed, then dynamic — without the launch impulse; the kicks move it.
    bool MakeCharacter() {
        brondix::Stickman* s =
            brondix::bench::MakeThrowableCharacter(engine, *physics, host, kCharacter, kCharacterAt, error);
        if (!s) return false;
        for (brondix::StickmanPart* p : s->parts())
            if (bx::RigidBody* rb = p->RigidBody()) {
                ragdoll.push_back(int(bodies.size()));
                bodies.push_back(rb);
            }
        if (ragdoll.empty()) error = "character " + std::to_string(kCharacter) + " has no segments";
        return !ragdoll.empty();
    }

    void MakeVehicle() {
        auto part = [&](const char* name, Vec3 at, float mass) {
            bx::Object* o = engine.world.Create(name);
            o->transform.SetPosition(kVehicleAt + at);
            auto* rb = o->AddComponent<bx::RigidBody>();
            rb->SetMass(mass);
            o->AddComponent<HitCounter>();
            bodies.push_back(rb);
            return o;
        };
        auto fix = [](bx::Object* o, bx::RigidBody* to, Vec3 worldPivot) {
            auto* j = o->AddComponent<bx::FixedJoint>();
            j->SetConnectedBody(to);
            j->anchor = o->transform.InverseTransformPoint(worldPivot);
        };
        chassis = int(bodies.size());
        bx::Object* body = part("chassis", {}, 10);
        body->AddComponent<bx::BoxCollider>()->SetSize({1.6f, 0.25f, 0.5f});
        bx::RigidBody* chassisBody = bodies.back();
        for (float side : {-1.0f, 1.0f}) {
            bx::Object* w = part("wheel", {0.6f * side, -0.35f, 0}, 2);
            w->AddComponent<bx::SphereCollider>()->SetRadius(0.3f);
            auto* h = w->AddComponent<bx::HingeJoint>();
            h->useMotor = true;
            h->motor = {-600, 20, true};
            h->SetConnectedBody(chassisBody);
        }
        bx::Object* seat = part("seat", {-0.2f, 0.28f, 0}, 3);
        seat->AddComponent<bx::BoxCollider>()->SetSize({0.4f, 0.3f, 0.4f});
        fix(seat, chassisBody, kVehicleAt + Vec3{-0.2f, 0.13f, 0});
        bx::Object* bumper = part("bumper", {0.88f, 0.15f, 0}, 1);
        bumper->AddComponent<bx::BoxCollider>()->SetSize({0.15f, 0.3f, 0.5f});
        fix(bumper, chassisBody, kVehicleAt + Vec3{0.8f, 0.1f, 0});
    }

    Scene Read() {
        Scene s = Describe(*physics, scenery, bodies);
        s.ragdoll = ragdoll;
        s.chassis = chassis;
        if (!error.empty()) s.error = error;
        start.clear();
        for (bx::RigidBody* b : bodies) start.push_back({b->transform().position(), b->transform().rotation()});
        return s;
    }

    void Reset() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform().SetPosition(start[i].first);
            bodies[i]->transform().SetRotation(start[i].second);
            bodies[i]->SetVelocity({});
            bodies[i]->SetAngularVelocity({});
        }
    }
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The largest distance between a body in one world and its twin in the other.
float Gap(const Layer& ours, const Bare& bare) {
    float worst = 0;
    for (size_t i = 0; i < ours.bodies.size(); ++i)
        worst = std::max(worst, Distance(ours.bodies[i]->position(), bare.Position(int(i))));
    return worst;
}

// Both worlds step in lockstep, in alternating order, so that machine noise hits both alike.
// The reported time is our layer's step; the counters give both medians and their ratio.
void BM_TumblingReferenceScene(benchmark::State& state) {
    Layer ours;
    Scene scene = ours.Read();
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    // The bare world takes one solver pass per step, so ours does too here.
    bx::PhysicsSettings tuning = ours.physics->settings();
    tuning.maxSubsteps = 1;
    ours.physics->SetSettings(tuning);
    Bare bare(scene, tuning);
    // A few steps from rest, in the air: a mirror that differs from our world shows here.
    for (int i = 0; i < kMirrorCheckSteps; ++i) {
        bare.Step(scene);
        ours.physics->PhysicsStep(kDt);
    }
    float mirrorGap = Gap(ours, bare);
    if (!(mirrorGap <= kMirrorTolerance)) {
        std::string why = "the bare world does not move as ours: " + std::to_string(mirrorGap * 1000) +
                          " mm apart after " + std::to_string(kMirrorCheckSteps) + " steps";
        state.SkipWithError(why.c_str());
        return;
    }
    auto kicks = Kicks(scene, 1000);
    std::vector<double> bareUs, oursUs;
    int step = 0, sinceReset = 0;
    for (auto _ : state) {
        // Back to the top when either body has left the slope (the two worlds move alike).
        float far = std::max(bare.Position(0).x, bare.Position(scene.chassis).x);
        if (step == 0 || far > 50 || sinceReset >= kResetEvery) {
            bare.Reset();
            ours.Reset();
            sinceReset = 0;
        }
        if (step % kKickEvery == 0) {
            const Kick& k = kicks[size_t(step / kKickEvery) % kicks.size()];
            bare.bodies[size_t(k.body)]->activate(true);
            bare.bodies[size_t(k.body)]->applyCentralImpulse(Bt(k.impulse));
            ours.bodies[size_t(k.body)]->AddForce(k.impulse, bx::ForceMode::Impulse);
        }
        double tb = 0, to = 0;
        for (int pass = 0; pass < 2; ++pass) {
            bool bareNow = (pass == 0) == (step % 2 == 0);
            auto t0 = std::chrono::steady_clock::now();
            if (bareNow) bare.Step(scene);
            else ours.physics->PhysicsStep(kDt);
            double dt = Seconds(t0, std::chrono::steady_clock::now());
            (bareNow ? tb : to) = dt;
        }
        if (sinceReset > 0) {  // the first step after a reset re-seeds the contacts
            bareUs.push_back(tb * 1e6);
            oursUs.push_back(to * 1e6);
        }
        state.SetIterationTime(to);
        ++step;
        ++sinceReset;
    }
    float mb = Median(bareUs), mo = Median(oursUs);
    state.counters["bare_median_us"] = mb;
    state.counters["bare_p99_us"] = P99(bareUs);
    state.counters["layer_median_us"] = mo;
    state.counters["layer_p99_us"] = P99(oursUs);
    state.counters["ratio"] = mb > 0 ? mo / mb : 0;
    state.counters["bodies"] = double(scene.bodies.size());
    state.counters["joints"] = double(scene.joints.size());
    state.counters["mirror_gap_mm"] = mirrorGap * 1000;
    state.counters["same_path"] = Distance(ours.bodies[0]->position(), bare.Position(0)) < 1e-3f;
}

}  // namespace

BENCHMARK(BM_TumblingReferenceScene)->UseManualTime()->Iterations(4000)->Unit(benchmark::kMicrosecond);
