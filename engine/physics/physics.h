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

// Every tuning knob of the solver, in one place. The defaults suit the game's scale: segments of
// 0.1 to 0.6 units and about a kilogram, thrown at up to 50 units per second, stepped every
// 0.018 s; over the fixed throws of all five characters they keep joints within about 0.05 of
// their pivots and segments within about 0.05 of the ground's surface. Change them with
// Physics::SetSettings; the next step uses them.
struct PhysicsSettings {
    // Solver passes over all constraints per part of a step. A ragdoll landing on one segment
    // must stop the rest of itself through a chain of joints; fewer passes leave the chain
    // pushing that segment into the ground.
    int solverIterations = 20;
    // A light body held between a heavy one and the ground (a wheel or a steering column under a
    // chassis forty times its mass, a brick under a truck) is pressed into the ground: each pass
    // hands on only a share of the heavy body's push, so the passes above leave it sinking at
    // metres a second. A step in which some joint or touching pair of moving bodies differs in
    // mass by more than heavyMassRatio takes heavyIterations passes; a figure alone never does.
    int heavyIterations = 120;
    float heavyMassRatio = 10.0f;
    // A step is solved in up to maxSubsteps equal parts while the two sides of some joint would
    // drift apart by more than maxDriftPerStep (units), or some body or hinge spring would turn
    // by more than maxTurnPerSubstep (radians), within one part: a joint holds its pivot only to
    // first order, so a pivot on a body turning by θ in a part comes loose by about r·θ²/2.
    // Bodies that move slowly take one part. At 0.2 rad, limbs whipped round by a landing pulled
    // their joints up to 0.08 apart; 0.15 keeps most within 0.05 for about a tenth more time,
    // where more solver passes bought nothing. Finer still (or a finer drift) splits the violent
    // first steps of a body caught inside a loose board so finely that their forces tear it apart.
    // A hit within a part can set a limb turning far faster than the plan assumed (a foot struck
    // at 26 units/s whipped its shin to 92 rad/s, 0.07 off its knee): such a part moves the world
    // only as far as maxTurnPerSubstep allows, and the rest of the step is planned again.
    int maxSubsteps = 24;
    float maxDriftPerStep = 0.1f;
    float maxTurnPerSubstep = 0.15f;
    // Share of a joint's pivot error closed per step, and of a hinge's overshoot past its stop.
    // The solver's default (a fifth) lets a loaded chain rest well past its limits and a limb
    // pulled loose by a hard hit hang loose for many steps; much more pushes a loaded link back
    // inside its stop, Bullet leaves the stop out of the next step, and it drops through again.
    float jointErp = 0.5f;
    float stopErp = 0.5f;
    // The fastest a hinge spring turns its hinge (rad/s). The spring is a servo that closes half
    // its error per step within its torque; on light limbs it would whip them round at up to
    // 90 rad/s, so a change of muscle set flung a resting body along the ground. At 12 a body on
    // the ground kept kicking itself along on its own muscles for 2 to 5 s after its last hard
    // hit; at 4 it comes to rest within about 2 s, and limbs still swing through a flying pose's
    // swap in about half a second.
    float springMaxRate = 4.0f;
    // Share of a fixed joint's error closed per part (hinges take jointErp).
    float fixedJointErp = 0.2f;
    // Share of a contact's penetration taken out per part; deeper than splitPenetration (units,
    // negative) it is pushed out by position alone (split impulse), so that getting out of the
    // ground throws nothing into the air. Without split impulse the heaviest figure's full-power
    // launch from the ground is thrown down into it and never flies.
    float contactErp = 0.35f;
    bool splitImpulse = true;
    float splitPenetration = -0.04f;
    // Contact points are kept up to this distance apart (units), so the solver already holds a
    // segment that will touch within the step. Bullet keeps this one value for every world of
    // the process.
    float contactDistance = 0.05f;
    // Continuous collision against scenery: a body whose surface moves farther in one part than
    // ccdMotion times its thinnest side, or than ccdMaxMotion (units), is swept along its path,
    // turning as it turns, and stopped where it first touches, together with every body jointed
    // to or touching it.
    float ccdMotion = 1.0f;
    float ccdMaxMotion = 0.04f;
    // Each piece of a swept body coming at scenery by at least this much in a part (units) gets a
    // contact ahead of it for the solver. Two boxes report no contact until they overlap, so a box
    // segment or a brick closing on the ground more slowly than the sweep's own threshold (0.04)
    // landed up to 0.05 deep, more with its far end turning down; at 0.01 the figure's deepest
    // landing over the fixed throws went from 0.045 to 0.036.
    float ccdAheadApproach = 0.01f;
};

// Reads "name=value,name=value" (names as in PhysicsSettings, booleans 0 or 1) onto the settings,
// for measuring other tunings without a rebuild; the game reads it from $BRONDIX_PHYSICS. A name
// it does not know or a value that is not a finite number of its kind is logged and skipped.
// Returns how many it took.
int ReadSettingsOverrides(const char* text, PhysicsSettings& settings);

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
    const PhysicsSettings& settings() const;
    void SetSettings(const PhysicsSettings& settings);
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

    // Whether bodies that ask for it are drawn between their last two steps (default on). Off
    // where nothing draws, which saves the work and changes nothing else: the drawn pose never
    // reaches the game or the simulation.
    void SetDrawBetweenSteps(bool on);
    void Draw() override;
    void AfterDraw() override;

    const PhysicsProbe& probe() const;
    void ResetProbe();

    uint64_t stepCount() const;
    // How often a dynamic body's object was found moved between steps and taken for a teleport
    // (placed anew and woken). A plain attempt has none: any other count means some pose was
    // written back that neither the simulation nor the game made.
    uint64_t teleportCount() const;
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
