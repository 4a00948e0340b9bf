#pragma once
// Internal: the Bullet side of the physics components. Only the physics sources include it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/dynamics_world_impl.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace bx {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// The user pointer of every collision object we add: which colliders its shape parts are.
struct Proxy {
    RigidBody* body = nullptr;      // null for static scenery and stand-alone triggers
    int layer = 0;
    std::vector<Collider*> parts;   // compound child index -> collider; one entry for a plain shape
    Collider* Part(int index) const {
        if (index >= 0 && size_t(index) < parts.size()) return parts[size_t(index)];
        return parts.empty() ? nullptr : parts[0];
    }
};

struct BodyState {
    btDefaultMotionState motion;
    std::unique_ptr<btCompoundShape> compound;  // several parts, or one off the body's origin
    btEmptyShape empty;                         // a body with no solid collider
    std::unique_ptr<btRigidBody> rb;
    Proxy proxy;
    std::vector<Collider*> solid;     // attached solid colliders, in attach order
    std::vector<Collider*> triggers;  // attached triggers (each its own collision object)
    bool inWorld = false;
    bool shapeDirty = true;
    bool poseKnown = false;
    Vec3 lastPos;   // the object's pose as the physics last saw or wrote it
    Quat lastRot;
    btVector3 preV{0, 0, 0}, preW{0, 0, 0};  // velocities before the current step
    Vec3 stepFromPos;  // the pose before the last step, for drawing between steps
    Quat stepFromRot;
    bool drawnBetween = false;
    Transform::Held beforeDraw;  // the object's own pose while it is drawn between steps
    int depth = 0;
};

struct ColliderState {
    std::unique_ptr<btCollisionShape> shape;   // the collider's own shape at its scale
    std::vector<std::unique_ptr<btCollisionShape>> pieces;  // convex pieces of a concave prism
    std::unique_ptr<btCollisionObject> object;  // own collision object: static or trigger
    Proxy proxy;
    RigidBody* body = nullptr;  // attached to this body's compound (solid) or following it (trigger)
    bool placed = false;
    bool shapeDirty = true;
    Vec3 lastPos;
    Quat lastRot;
    bool poseKnown = false;
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;  // of the latest solver part
    // The load over the whole latest step: each part's force and torque on the own body, weighted
    // by the part's length, over the step's length. A step cut into parts reads as one step would.
    btVector3 stepForce{0, 0, 0}, stepTorque{0, 0, 0};
    RigidBody* own = nullptr;
    RigidBody* connected = nullptr;
    bool builtCollision = false;
    Vec3 builtAnchor;
    btVector3 pivotInB{0, 0, 0};  // the pivot in the own body's frame
    btVector3 pivotInA{0, 0, 0};  // the pivot in the connected body's frame (world without one)
    bool broken = false;
    bool hadConnected = false;  // a connected body was set (it may be gone since)
    bool warned = false;
    // The drive as last applied: a change wakes the body, a servo still short of its target
    // does not (it came to rest against gravity or a contact, and sleeps on).
    float drive[5] = {};
    int driveKind = 0;  // 0 none, 1 motor, 2 spring
};

// One collider pair as the contact tracker knows it.
struct PairState {
    Ref<Collider> a, b;
    bool touching = false;
    bool trigger = false;
    uint64_t seen = 0;
    Vec3 approach;              // of b relative to a, when a contact ahead of them last formed
    uint64_t approachStep = 0;  // ... in this step
};

enum class PairEvent : uint8_t { Begin, Stay, End, Enter, TriggerStay, Exit };

struct ContactEvent {
    PairEvent kind;
    Ref<Collider> a, b;
    Vec3 vrel;        // of b relative to a
    uint32_t first = 0, count = 0;  // a's points in the pool; b's follow them
};

struct JointBreak {
    Ref<Joint> joint;
    float force;
};

// Pairs between layers that do not collide are never formed.
struct LayerFilter : btOverlapFilterCallback {
    const uint32_t* masks = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const Proxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b = static_cast<const Proxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        return !a || !b || (masks[a->layer] >> b->layer) & 1u;
    }
};

// Raises a probe's maximum; a non-finite reading sticks, so a simulation that blew up shows.
inline void RaiseProbe(float& maximum, float reading) {
    if (maximum != maximum) return;
    if (reading != reading || reading > maximum) maximum = reading;
}

// Components on an engine without physics do nothing; say so once.
void WarnNoPhysics(const Component& c, const char* type);

struct PhysicsImpl {
    PhysicsImpl(Physics& owner, Engine& engine);
    ~PhysicsImpl();
    static PhysicsImpl& Of(Physics& p) { return *p._impl; }

    Physics& owner;
    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Vec3 gravity{0, -9.81f, 0};
    float dt = 0.018f;      // of the solver pass under way
    float stepDt = 0.018f;  // of the whole fixed step
    uint64_t steps = 0;
    uint64_t teleports = 0;
    PhysicsSettings settings;
    PhysicsProbe probe;
    uint32_t nextColliderId = 1;
    bool sleeping = true;
    bool drawBetweenSteps = true;
    uint32_t layerMasks[32];
    LayerFilter layerFilter;

    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;  // registered (enabled) colliders
    std::vector<Collider*> unplaced;
    std::vector<Joint*> joints;
    bool placementDirty = false;

    // Contacts.
    std::unordered_map<uint64_t, PairState> pairs;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> lateEnds;  // pairs ended by a collider leaving the world
    std::vector<ContactPoint> pool;
    std::vector<JointBreak> breaks;

    // Registration, from the components.
    void AddBody(RigidBody* b);
    void RemoveBody(RigidBody* b);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void Detach();  // the physics goes away before its components

    // Step phases.
    void Flush();
    void PlaceCollider(Collider* c);
    void UnplaceCollider(Collider* c);
    void UnplaceSubtree(RigidBody* b);
    void RebuildBody(RigidBody* b);
    void ApplyCcd(RigidBody* b);
    void ApplySolverSettings();
    void ApplyJointSettings(Joint* j);
    void AddToWorld(RigidBody* b);
    void RemoveFromWorld(RigidBody* b);
    void SwitchKinematic(RigidBody* b);
    void BuildJoint(Joint* j);
    void DropJoint(Joint* j);
    void DropJointsOf(RigidBody* b);
    void PreStep();
    void ApplyJointDrive(Joint* j);
    int SubstepsFor(float dt) const;
    void PostStep();
    void ClearJointLoads();
    void GatherJointLoads(float partDt);
    void CheckBreaks();
    // The probe's readings: the deepest overlap of the contacts Bullet last detected, and the
    // widest joint gap and fastest spin of the poses the step ended with.
    float DeepestPenetration() const;
    // Solver passes for the coming step (see PhysicsSettings::heavyIterations).
    int IterationsForStep() const;
    // Whether two moving bodies far apart in mass touch in the contacts Bullet just detected. Read
    // at the end of a step, while every body in them still exists: a handler or the game may
    // destroy one before the next step, and a stale contact would then point at freed memory.
    bool HeavyPairTouching() const;
    bool heavyContact = false;
    void ProbeJoints();
    void ProbeSpin();
    void ScanContacts();
    void EndPairsOf(Collider* c);
    bool Overlapping(const btCollisionObject* o0, Collider* c0, const btCollisionObject* o1, Collider* c1);
    void Deliver();
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);

    // The joint's torque on its own body about the pivot. Bullet reports it about the body's centre
    // of mass, pivot force lever included; take that lever out.
    static btVector3 JointTorque(const JointState& j) {
        BX_ASSERT(j.own, "a built joint has no body of its own");
        const btRigidBody& b = *j.own->_state->rb;
        btVector3 pivot = b.getCenterOfMassTransform() * j.pivotInB;
        return j.feedback.m_appliedTorqueBodyB -
               (pivot - b.getCenterOfMassPosition()).cross(j.feedback.m_appliedForceBodyB);
    }

    // Rate of the hinge angle in rad/s: own spin minus the connected body's, about z.
    static float HingeRate(const JointState& j) {
        BX_ASSERT(j.own, "a built joint has no body of its own");
        float w = j.own->_state->rb->getAngularVelocity().z();
        if (j.connected) w -= j.connected->_state->rb->getAngularVelocity().z();
        return w;
    }

    // The Bullet shape of a collider's description.
    static std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, Vec3 scale);
    bool Live(const Component* c) const { return c && c->IsActiveAndEnabled() && !c->IsDestroyed(); }
    RigidBody* FindBody(Collider* c) const;
    void EnsureShape(Collider* c);
    btTransform ColliderWorld(const Collider* c) const;
};

}  // namespace bx
