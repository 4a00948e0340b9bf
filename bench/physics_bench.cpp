// The reference physics scene, stepped through our layer (with its notifications) and as the
// same bodies in a bare Bullet world built here, with the same solver settings, springs,
// motors and kicks. Report both medians per step and their ratio.
//
// Scene: a 14-segment ragdoll (boxes, capsules, a sphere; 13 limited hinges with servo
// springs), a 5-body vehicle (2 motorised wheel hinges, 2 fixed joints) and a slope of 30
// static boxes. Both tumble down the slope with seeded kicks every 40 steps and are put back
// every 600 steps or when they leave the slope.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"

namespace {

using bx::Vec3;

constexpr float kDt = brondix::GlobalParameters::PHYSICS_STEP;
constexpr int kKickEvery = 40;
constexpr int kResetEvery = 600;
constexpr float kSlopeDeg = -25;
constexpr int kRagdollLayer = 8;
constexpr int kRagdollGroup = 64;  // the bare world's filter bit for the same rule

enum class Shape { Box, Sphere, CapsuleY };

struct BodyDef {
    Shape shape;
    Vec3 size;  // box: full size; sphere: x = radius; capsule: x = radius, y = full height
    Vec3 pos;
    float mass;
};

struct JointDef {
    bool hinge;
    int own, connected;
    Vec3 pivot;  // world
    float limit = 0;        // ± degrees, 0 = none
    float motorVel = 0;     // deg/s, 0 = no motor
    float springK = 0, springC = 0;
};

struct Scene {
    std::vector<BodyDef> bodies;
    std::vector<JointDef> joints;
    std::vector<int> ragdoll;  // body indices that get kicks; they do not collide with each other
    int chassis = 0;
};

Scene MakeScene() {
    Scene s;
    const Vec3 r0{1.5f, 2.2f, 0};  // ragdoll origin
    auto seg = [&](Shape sh, Vec3 size, Vec3 p, float m) {
        s.bodies.push_back({sh, size, r0 + p, m});
        s.ragdoll.push_back(int(s.bodies.size()) - 1);
        return int(s.bodies.size()) - 1;
    };
    auto hinge = [&](int own, int conn, Vec3 p) { s.joints.push_back({true, own, conn, r0 + p, 60, 0, 40, 2}); };
    int spine1 = seg(Shape::Box, {0.3f, 0.35f, 0.1f}, {0, 1.0f, 0}, 3);
    int spine2 = seg(Shape::Box, {0.3f, 0.35f, 0.1f}, {0, 1.35f, 0}, 3);
    int spine3 = seg(Shape::Box, {0.3f, 0.35f, 0.1f}, {0, 1.7f, 0}, 3);
    int head = seg(Shape::Sphere, {0.15f, 0, 0}, {0, 2.03f, 0}, 2);
    hinge(spine2, spine1, {0, 1.175f, 0});
    hinge(spine3, spine2, {0, 1.525f, 0});
    hinge(head, spine3, {0, 1.875f, 0});
    for (float side : {-1.0f, 1.0f}) {
        float z = 0.05f * side;
        int upper = seg(Shape::CapsuleY, {0.06f, 0.35f, 0}, {0.2f * side, 1.65f, z}, 1);
        int lower = seg(Shape::CapsuleY, {0.05f, 0.35f, 0}, {0.2f * side, 1.3f, z}, 1);
        hinge(upper, spine3, {0.2f * side, 1.825f, z});
        hinge(lower, upper, {0.2f * side, 1.475f, z});
        int thigh = seg(Shape::CapsuleY, {0.08f, 0.45f, 0}, {0.08f * side, 0.6f, z}, 2);
        int shin = seg(Shape::CapsuleY, {0.07f, 0.45f, 0}, {0.08f * side, 0.15f, z}, 2);
        int foot = seg(Shape::Box, {0.22f, 0.06f, 0.08f}, {0.08f * side + 0.06f, -0.11f, z}, 0.5f);
        hinge(thigh, spine1, {0.08f * side, 0.825f, z});
        hinge(shin, thigh, {0.08f * side, 0.375f, z});
        hinge(foot, shin, {0.08f * side, -0.075f, z});
    }
    // Vehicle.
    const Vec3 v0{9, 0.5f, 0};
    s.chassis = int(s.bodies.size());
    s.bodies.push_back({Shape::Box, {1.6f, 0.25f, 0.5f}, v0, 10});
    for (float side : {-1.0f, 1.0f}) {
        int w = int(s.bodies.size());
        s.bodies.push_back({Shape::Sphere, {0.3f, 0, 0}, v0 + Vec3{0.6f * side, -0.35f, 0}, 2});
        s.joints.push_back({true, w, s.chassis, v0 + Vec3{0.6f * side, -0.35f, 0}, 0, -600});
    }
    int seat = int(s.bodies.size());
    s.bodies.push_back({Shape::Box, {0.4f, 0.3f, 0.4f}, v0 + Vec3{-0.2f, 0.28f, 0}, 3});
    s.joints.push_back({false, seat, s.chassis, v0 + Vec3{-0.2f, 0.13f, 0}});
    int bumper = int(s.bodies.size());
    s.bodies.push_back({Shape::Box, {0.15f, 0.3f, 0.5f}, v0 + Vec3{0.88f, 0.15f, 0}, 1});
    s.joints.push_back({false, bumper, s.chassis, v0 + Vec3{0.8f, 0.1f, 0}});
    return s;
}

// The slope: 30 boxes 2.2 long stepping down at 25°.
std::vector<std::pair<Vec3, float>> SlopeBoxes() {
    std::vector<std::pair<Vec3, float>> out;
    float a = kSlopeDeg * bx::kDeg2Rad;
    for (int i = 0; i < 30; ++i)
        out.push_back({{2.0f * float(i) * std::cos(a), 2.0f * float(i) * std::sin(a), 0}, kSlopeDeg});
    return out;
}
const Vec3 kGroundSize{2.2f, 0.5f, 4};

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

float Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : float(v[v.size() / 2]);
}
float P99(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : float(v[std::min(v.size() - 1, v.size() * 99 / 100)]);
}


// ---- bare Bullet ----

struct Bare {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<btTransform> start;

    explicit Bare(const Scene& s) {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);  // as the layer does
        for (auto& [p, deg] : SlopeBoxes()) {
            shapes.push_back(
                std::make_unique<btBoxShape>(btVector3(kGroundSize.x / 2, kGroundSize.y / 2, kGroundSize.z / 2)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(
                btTransform(btQuaternion(btVector3(0, 0, 1), deg * bx::kDeg2Rad), btVector3(p.x, p.y, p.z)));
            o->setFriction(0.6f);
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        }
        for (auto& b : s.bodies) {
            btCollisionShape* sh;
            if (b.shape == Shape::Box) sh = new btBoxShape(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2));
            else if (b.shape == Shape::Sphere) sh = new btSphereShape(b.size.x);
            else sh = new btCapsuleShape(b.size.x, std::max(0.0f, b.size.y - 2 * b.size.x));
            shapes.emplace_back(sh);
            btTransform t(btQuaternion::getIdentity(), btVector3(b.pos.x, b.pos.y, b.pos.z));
            start.push_back(t);
            motions.push_back(std::make_unique<btDefaultMotionState>(t));
            btVector3 inertia;
            sh->calculateLocalInertia(b.mass, inertia);
            auto rb = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(b.mass, motions.back().get(), sh, inertia));
            rb->setLinearFactor({1, 1, 0});
            rb->setAngularFactor({0, 0, 1});
            rb->setFriction(0.6f);
            rb->setDamping(0, 1.0f - std::pow(1.0f / (1.0f + 0.05f * kDt), 1.0f / kDt));
            btVector3 mn, mx;
            sh->getAabb(btTransform::getIdentity(), mn, mx);
            float thin = std::min(mx.x() - mn.x(), mx.y() - mn.y());
            rb->setCcdMotionThreshold(thin);
            rb->setCcdSweptSphereRadius(0.4f * thin);
            bool segment = std::find(s.ragdoll.begin(), s.ragdoll.end(), int(bodies.size())) != s.ragdoll.end();
            if (segment)
                world.addRigidBody(rb.get(), kRagdollGroup, btBroadphaseProxy::AllFilter & ~kRagdollGroup);
            else
                world.addRigidBody(rb.get());
            bodies.push_back(std::move(rb));
        }
        for (auto& j : s.joints) {
            btRigidBody& A = *bodies[size_t(j.connected)];
            btRigidBody& B = *bodies[size_t(j.own)];
            btMatrix3x3 basis = j.hinge ? btMatrix3x3(1, 0, 0, 0, -1, 0, 0, 0, -1) : btMatrix3x3::getIdentity();
            btTransform w(basis, btVector3(j.pivot.x, j.pivot.y, j.pivot.z));
            btTransform fa = A.getCenterOfMassTransform().inverse() * w,
                        fb = B.getCenterOfMassTransform().inverse() * w;
            if (j.hinge) {
                auto h = std::make_unique<btHingeConstraint>(A, B, fa, fb, false);
                h->setParam(BT_CONSTRAINT_STOP_ERP, 0.5f);
                h->setParam(BT_CONSTRAINT_ERP, 0.5f);
                if (j.limit > 0) h->setLimit(-j.limit * bx::kDeg2Rad, j.limit * bx::kDeg2Rad, 0.9f, 1.0f, 0.0f);
                joints.push_back(std::move(h));
            } else {
                joints.push_back(std::make_unique<btFixedConstraint>(A, B, fa, fb));
            }
            world.addConstraint(joints.back().get(), true);
        }
    }
    ~Bare() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    void Drive(const Scene& s) {
        for (size_t i = 0; i < s.joints.size(); ++i) {
            const JointDef& j = s.joints[i];
            if (!j.hinge) continue;
            auto* h = static_cast<btHingeConstraint*>(joints[i].get());
            float rate =
                bodies[size_t(j.own)]->getAngularVelocity().z() - bodies[size_t(j.connected)]->getAngularVelocity().z();
            if (j.motorVel != 0) {
                float target = j.motorVel * bx::kDeg2Rad;
                h->enableAngularMotor(target > 0 ? rate < target : rate > target, target, 20 * kDt);
            } else if (j.springK > 0) {
                float e = bx::WrapAngle(-h->getHingeAngle() * bx::kRad2Deg) * bx::kDeg2Rad;
                h->enableAngularMotor(true, 0.5f * e / kDt,
                                      (j.springK * std::fabs(e) + j.springC * std::fabs(rate) + 1e-3f) * kDt);
            }
        }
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
};

// ---- our layer ----

// Stands in for the game's contact handlers: touches the data the way they do.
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

// The scene through our layer: objects with colliders, bodies, joints and a contact listener.
struct Layer {
    bx::Engine engine;
    std::unique_ptr<bx::Physics> physics = bx::Physics::Install(engine);
    std::vector<bx::RigidBody*> bodies;

    explicit Layer(const Scene& scene) {
        engine.time.fixedDeltaTime = kDt;
        physics->SetLayerCollision(kRagdollLayer, kRagdollLayer, false);
        for (auto& [p, deg] : SlopeBoxes()) {
            bx::Object* o = engine.world.Create("ground");
            o->transform.SetPosition(p);
            o->transform.SetEulerAngles({0, 0, deg});
            o->AddComponent<bx::BoxCollider>()->SetSize(kGroundSize);
        }
        for (auto& b : scene.bodies) {
            bx::Object* o = engine.world.Create("body");
            o->transform.SetPosition(b.pos);
            if (b.shape == Shape::Box) {
                o->AddComponent<bx::BoxCollider>()->SetSize(b.size);
            } else if (b.shape == Shape::Sphere) {
                o->AddComponent<bx::SphereCollider>()->SetRadius(b.size.x);
            } else {
                auto* c = o->AddComponent<bx::CapsuleCollider>();
                c->SetRadius(b.size.x);
                c->SetHeight(b.size.y);
            }
            bool segment =
                std::find(scene.ragdoll.begin(), scene.ragdoll.end(), int(bodies.size())) != scene.ragdoll.end();
            if (segment) o->GetComponent<bx::Collider>()->SetLayer(kRagdollLayer);
            auto* rb = o->AddComponent<bx::RigidBody>();
            rb->SetMass(b.mass);
            o->AddComponent<HitCounter>();
            bodies.push_back(rb);
        }
        for (auto& j : scene.joints) {
            bx::Object* o = bodies[size_t(j.own)]->object();
            bx::Joint* joint;
            if (j.hinge) {
                auto* h = o->AddComponent<bx::HingeJoint>();
                h->useLimits = j.limit > 0;
                h->limits = {-j.limit, j.limit};
                h->useSpring = j.springK > 0;
                h->spring = {j.springK, j.springC, 0};
                h->useMotor = j.motorVel != 0;
                h->motor = {j.motorVel, 20, true};
                joint = h;
            } else {
                joint = o->AddComponent<bx::FixedJoint>();
            }
            joint->SetConnectedBody(bodies[size_t(j.connected)]);
            joint->anchor = o->transform.InverseTransformPoint(j.pivot);
        }
    }
    ~Layer() { engine.world.Clear(); }
    void Reset(const Scene& scene) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform().SetPosition(scene.bodies[i].pos);
            bodies[i]->transform().SetRotation(bx::Quat::Identity());
            bodies[i]->SetVelocity({});
            bodies[i]->SetAngularVelocity({});
        }
    }
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Both worlds step in lockstep, in alternating order, so that machine noise hits both alike.
// The reported time is our layer's step; the counters give both medians and their ratio.
void BM_TumblingReferenceScene(benchmark::State& state) {
    Scene scene = MakeScene();
    Bare bare(scene);
    Layer ours(scene);
    auto kicks = Kicks(scene, 1000);
    std::vector<double> bareUs, oursUs;
    int step = 0, sinceReset = 0;
    for (auto _ : state) {
        // Back to the top when either body has left the slope (the two worlds move alike).
        float far = std::max(bare.bodies[0]->getWorldTransform().getOrigin().x(),
                             bare.bodies[size_t(scene.chassis)]->getWorldTransform().getOrigin().x());
        if (step == 0 || far > 50 || sinceReset >= kResetEvery) {
            bare.Reset();
            ours.Reset(scene);
            sinceReset = 0;
        }
        if (step % kKickEvery == 0) {
            const Kick& k = kicks[size_t(step / kKickEvery) % kicks.size()];
            bare.bodies[size_t(k.body)]->activate(true);
            bare.bodies[size_t(k.body)]->applyCentralImpulse({k.impulse.x, k.impulse.y, k.impulse.z});
            ours.bodies[size_t(k.body)]->AddForce(k.impulse, bx::ForceMode::Impulse);
        }
        double tb = 0, to = 0;
        for (int pass = 0; pass < 2; ++pass) {
            bool bareNow = (pass == 0) == (step % 2 == 0);
            auto t0 = std::chrono::steady_clock::now();
            if (bareNow) {
                bare.Drive(scene);
                bare.world.stepSimulation(kDt, 0, kDt);
            } else {
                ours.physics->PhysicsStep(kDt);
            }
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
    state.counters["same_path"] =
        Distance(ours.bodies[0]->position(), bx::Vec3{bare.bodies[0]->getWorldTransform().getOrigin().x(),
                                                      bare.bodies[0]->getWorldTransform().getOrigin().y(), 0}) < 1e-3f;
}

}  // namespace

BENCHMARK(BM_TumblingReferenceScene)->UseManualTime()->Iterations(4000)->Unit(benchmark::kMicrosecond);
