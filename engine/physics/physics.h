#pragma once
// The physics subsystem: one rigid-body world over Bullet, stepped once per fixed step of the
// engine (after the components' FixedUpdate). Each step: pending bodies, colliders and joints
// enter the world; kinematic bodies and static colliders take their objects' poses; one solver
// step runs; dynamic bodies write their poses back; joints over their limits break; then joint
// breaks, trigger and contact notifications go out. Game time already carries the time scale,
// so a slowed game simply steps less often. The same inputs give the same results.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace bx {

class Collider;
class RigidBody;
class Joint;
struct PhysicsImpl;

// Facts about how well the simulation holds together, gathered every step at little cost and
// kept until reset: a game resets them at the start of an attempt and reads them at its end.
// Joints and penetrations count only where physics moves something (a dynamic body).
struct PhysicsProbe {
    // Largest in-plane distance between the two anchors of any unbroken joint (units).
    float maxJointGap = 0;
    // Deepest overlap of a dynamic collider into a static or kinematic one, from the contact
    // points' separations (units); the same in the latest step only.
    float maxPenetration = 0;
    float restPenetration = 0;
    // Fastest turn of any dynamic body (rad/s).
    float maxSpin = 0;
    uint64_t steps = 0;     // physics steps since the reset
    uint64_t substeps = 0;  // solver passes they took
};

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;  // null for static scenery
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Physics : public Subsystem {
public:
    explicit Physics(Engine& engine);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Creates the subsystem and plugs it into the engine; the caller owns it and must drop it
    // before the engine.
    static std::unique_ptr<Physics> Install(Engine& engine);
    // The physics of the engine an object lives in, or null.
    static Physics* Of(const Engine& engine) { return engine.GetSubsystem<Physics>(); }

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // Whether colliders on two layers (0..31) touch; all pairs do by default. Applies to pairs
    // formed from then on. Queries ignore layers.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Allow resting bodies to sleep (default on).
    void SetSleepingAllowed(bool on);

    void PhysicsStep(float dt) override;

    // Every collider (triggers included) whose shape overlaps the sphere, ordered by id.
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius);
    // The closest collider along the ray within maxDistance.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = true);

    // Lines for every collider and joint, for a debug overlay.
    using LineFn = std::function<void(Vec3 a, Vec3 b, Color c)>;
    void DebugDraw(const LineFn& line);

    void Draw() override;
    void EndFrame() override;

    const PhysicsProbe& probe() const;
    void ResetProbe();

    uint64_t stepCount() const;
    // Hash of every body's position and rotation bits: equal runs give equal hashes.
    uint64_t StateHash() const;

private:
    friend struct PhysicsImpl;  // the components reach the world through PhysicsImpl::Of

    Engine& _engine;
    std::unique_ptr<PhysicsImpl> _impl;
};

// Makes the physics components known to templates: RigidBody, BoxCollider, SphereCollider,
// CapsuleCollider, PrismCollider, HingeJoint, FixedJoint.
void RegisterPhysicsComponents();

}  // namespace bx
