/*
 * Carries out each physics step and keeps the game's transforms and Bullet's world in agreement.
 * PhysicsStep first lets Flush bring colliders, bodies and joints up to date. PreStep then hands
 * poses the game changed to Bullet, the world is solved in one or more parts with the hinge drives
 * set before each, and PostStep writes the results back, breaks joints and notifies the game. The
 * pose last exchanged is remembered per body and collider, so a difference found later means the
 * game moved it. Draw lends transforms a blended pose, which AfterDraw must take back before the
 * next step.
 */
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/profile.h"
#include "engine/physics/physics_impl.h"

namespace bx {

namespace {

// A contact bounces as much as the bouncier of its two surfaces: a segment hitting a springy
// floor bounces off it, whatever the segment's own bounciness (Bullet multiplies them).
btScalar CombinedBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    // With 0.2 against 0.8 the contact gets 0.8, where the product would give 0.16.
    return std::max(a->getRestitution(), b->getRestitution());
}

// A root object has depth 0 and its child 1. PostStep sorts bodies by this so that parents are
// written first.
int Depth(const Object* o) {
    int d = 0;
    for (o = o->parent(); o; o = o->parent()) ++d;
    return d;
}

}  // namespace

// The flag is shared by all component types, so one warning is logged per run, naming whichever
// component asked first.
void WarnNoPhysics(const Component& c, const char* type) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log().warn("{} on '{}': no physics is installed in this engine; physics components do nothing", type,
               c.object()->Path());
}


// Applies a comma-separated list of name=value items and returns how many were accepted. A bad
// item is logged and skipped while the others still count; null text acts as an empty list.
// "solverIterations=20,splitImpulse=0" returns 2. Names are matched exactly, so a space after a
// comma makes the next name unknown. For a repeated name the last usable value wins, though each
// one is counted.
int ReadSettingsOverrides(const char* text, PhysicsSettings& settings) {
    // Exactly one of the three pointers is set per entry; it decides both how the value is checked
    // and where it is written.
    struct Knob {
        const char* name;
        int* i;
        float* f;
        bool* b;
    };
    PhysicsSettings& s = settings;
    const Knob knobs[] = {
        {"solverIterations", &s.solverIterations, nullptr, nullptr},
        {"heavyIterations", &s.heavyIterations, nullptr, nullptr},
        {"heavyMassRatio", nullptr, &s.heavyMassRatio, nullptr},
        {"maxSubsteps", &s.maxSubsteps, nullptr, nullptr},
        {"maxDriftPerStep", nullptr, &s.maxDriftPerStep, nullptr},
        {"maxTurnPerSubstep", nullptr, &s.maxTurnPerSubstep, nullptr},
        {"jointErp", nullptr, &s.jointErp, nullptr},
        {"stopErp", nullptr, &s.stopErp, nullptr},
        {"springMaxRate", nullptr, &s.springMaxRate, nullptr},
        {"fixedJointErp", nullptr, &s.fixedJointErp, nullptr},
        {"contactErp", nullptr, &s.contactErp, nullptr},
        {"splitImpulse", nullptr, nullptr, &s.splitImpulse},
        {"splitPenetration", nullptr, &s.splitPenetration, nullptr},
        {"contactDistance", nullptr, &s.contactDistance, nullptr},
        {"ccdMotion", nullptr, &s.ccdMotion, nullptr},
        {"ccdMaxMotion", nullptr, &s.ccdMaxMotion, nullptr},
        {"ccdAheadApproach", nullptr, &s.ccdAheadApproach, nullptr},
    };
    int taken = 0;
    std::string all = text ? text : "";
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(',', at);
        if (end == std::string::npos) end = all.size();
        std::string item = all.substr(at, end - at);
        // After the last item this is one past the end of the text, which ends the loop.
        at = end + 1;
        if (item.empty()) continue;
        size_t eq = item.find('=');
        // Without an '=' eq is npos and the name becomes the whole item, so a bare known name does
        // find a knob; the eq test below is what rejects it.
        std::string name = item.substr(0, eq);
        const Knob* knob = nullptr;
        for (const Knob& k : knobs)
            if (name == k.name) knob = &k;
        if (!knob || eq == std::string::npos) {
            Log().warn("physics settings: \"{}\" is not name=value with a known name; skipped", item);
            continue;
        }
        std::string value = item.substr(eq + 1);
        char* stop = nullptr;
        double v = std::strtod(value.c_str(), &stop);
        // strtod stops at the first character it cannot use, so "0.2x" leaves stop on the 'x' and
        // fails. "inf" and "nan" parse completely, hence the separate finite test.
        bool whole = !value.empty() && stop && *stop == 0 && std::isfinite(v);
        // Whole numbers from 1 to 1000: "1e2" passes as 100, while "2.5" and "0" are refused.
        if (whole && knob->i) whole = v == std::floor(v) && v >= 1 && v <= 1000;
        if (whole && knob->b) whole = v == 0 || v == 1;
        if (!whole) {
            Log().warn("physics settings: {} = \"{}\" is not a usable value; skipped", name, value);
            continue;
        }
        if (knob->i) *knob->i = int(v);
        if (knob->f) *knob->f = float(v);
        if (knob->b) *knob->b = v != 0;
        ++taken;
    }
    return taken;
}

Physics::Physics(Engine& engine) : _engine(engine), _impl(std::make_unique<PhysicsImpl>(*this, engine)) {
    if (const char* text = std::getenv("BRONDIX_PHYSICS")) {
        // The overrides are written to a copy and go through SetSettings, because changing the
        // stored settings alone would not reach the solver's own fields.
        PhysicsSettings s = _impl->settings;
        if (ReadSettingsOverrides(text, s) > 0) {
            Log().info("physics settings from BRONDIX_PHYSICS: {}", text);
            SetSettings(s);
        }
    }
}

Physics::~Physics() {
    // Components can outlive the subsystem. Their back pointers are cleared here, while the
    // implementation they point into still exists.
    _impl->Detach();
    _engine.RemoveSubsystem(this);
}

std::unique_ptr<Physics> Physics::Install(Engine& engine) {
    auto p = std::make_unique<Physics>(engine);
    // The engine is handed a raw pointer and the caller owns the object, so the returned pointer
    // must be kept for as long as physics should run; destroying it unregisters the subsystem.
    engine.AddSubsystem(p.get());
    return p;
}

Vec3 Physics::gravity() const { return _impl->gravity; }

// A sleeping body would go on resting under the old gravity, so every body has its settings
// applied again and is woken.
void Physics::SetGravity(Vec3 g) {
    _impl->gravity = g;
    _impl->world.setGravity(ToBt(g));
    for (RigidBody* b : _impl->bodies) {
        b->ApplySettings();
        b->WakeUp();
    }
}

void Physics::SetSleepingAllowed(bool on) {
    _impl->sleeping = on;
    for (RigidBody* b : _impl->bodies) {
        if (b->_kinematic || !b->_state->inWorld) continue;
        // Bullet's plain setActivationState refuses to leave DISABLE_DEACTIVATION, so sleeping
        // could not be switched back on without the forced call.
        if (on) b->_state->rb->forceActivationState(ACTIVE_TAG);
        else b->_state->rb->forceActivationState(DISABLE_DEACTIVATION);
        b->_state->rb->activate(true);
    }
}

// Both directions are written, which keeps the table symmetric: turning off 3 against 5 clears bit
// 5 of mask 3 and bit 3 of mask 5. Layers outside 0..31 are refused because they would index past
// the masks or shift too far.
void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log().warn("SetLayerCollision: layers {} and {} must be 0..31", a, b);
        return;
    }
    uint32_t* m = _impl->layerMasks;
    if (collide) m[a] |= 1u << b, m[b] |= 1u << a;
    else m[a] &= ~(1u << b), m[b] &= ~(1u << a);
}

bool Physics::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_impl->layerMasks[a] >> b) & 1u;
}

uint64_t Physics::stepCount() const { return _impl->steps; }

uint64_t Physics::teleportCount() const { return _impl->teleports; }

// Hashes the bits of each body's position and rotation, in list order. Poses must match exactly
// for equal hashes, since even 0 and -0 differ, and the same bodies in another order give another
// value. Velocities are not included.
uint64_t Physics::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // Taking the bytes by shifting, lowest first, makes the result independent of the
        // machine's byte order.
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (RigidBody* b : _impl->bodies) {
        const btTransform& t = b->_state->rb->getWorldTransform();
        btQuaternion q = t.getRotation();
        mix(t.getOrigin().x()), mix(t.getOrigin().y()), mix(t.getOrigin().z());
        mix(q.x()), mix(q.y()), mix(q.z()), mix(q.w());
    }
    return h;
}

void Physics::PhysicsStep(float dt) {
    PhysicsImpl& p = *_impl;
    // Later code divides by the step length, so an empty step must end here.
    if (dt <= 0) return;
    if (dt != p.dt) {
        p.dt = dt;
        for (RigidBody* b : p.bodies) b->ApplySettings();  // drag depends on the step
    }
    // stepDt keeps the full step length while p.dt shrinks to the current part. Load shares and
    // the spring servo are measured against the full step, motor impulses against the part.
    p.stepDt = dt;
    p.Flush();
    p.PreStep();
    // Read after Flush, because the choice looks at the joints that are built by then.
    p.world.getSolverInfo().m_numIterations = p.IterationsForStep();
    // If a pivot would drift 0.05 with maxDriftPerStep at 0.02, the ratio 2.5 rounds up to 3
    // parts, provided maxSubsteps allows it.
    int planned = p.SubstepsFor(dt);
    // Each part detects contacts afresh; read them before the next part replaces them.
    float depth = 0;
    int part = 0;
    const int maxParts = std::max(1, p.settings.maxSubsteps);
    float lastPart = 0;
    p.ClearJointLoads();
    int substeps = p.world.Step(
        dt, planned, maxParts, p.settings.maxTurnPerSubstep,
        [&p, &depth, &part, &lastPart](float partDt) {
            // The callback runs before a part is solved, so it collects the results of the part
            // before it, and the first call has nothing to collect. With three parts it gathers
            // twice, and the calls after Step gather the third.
            if (part++ > 0) {
                RaiseProbe(depth, p.DeepestPenetration());
                p.GatherJointLoads(lastPart);
            }
            lastPart = partDt;
            p.dt = partDt;  // motors and springs give their impulse per solver step
            for (Joint* j : p.joints)
                if (j->_state->constraint) p.ApplyJointDrive(j);
        },
        [&p](float rest) { return p.SubstepsFor(rest); });
    // Each part's load is weighted by its share of the step: two equal parts with forces 10 and 30
    // add up to 5 + 15 = 20, the mean over the step.
    p.GatherJointLoads(lastPart);
    RaiseProbe(depth, p.DeepestPenetration());
    // Put back to the full length; otherwise the next step would take the last part's length for a
    // changed step and apply every body's settings again.
    p.dt = dt;
    ++p.steps;
    ++p.probe.steps;
    p.probe.substeps += uint64_t(substeps);
    // This is the deepest overlap in any part of this step, while maxPenetration keeps the peak
    // since the probe was last reset.
    p.probe.restPenetration = depth;
    RaiseProbe(p.probe.maxPenetration, depth);
    p.heavyContact = p.HeavyPairTouching();
    p.PostStep();
}

const PhysicsSettings& Physics::settings() const { return _impl->settings; }

// Settings are copied into solver fields, constraints and bodies, so each of those has to be
// refreshed. Joints without a constraint are passed over, as BuildJoint applies the settings when
// it makes one.
void Physics::SetSettings(const PhysicsSettings& settings) {
    PhysicsImpl& p = *_impl;
    p.settings = settings;
    p.ApplySolverSettings();
    for (Joint* j : p.joints)
        if (j->_state->constraint) p.ApplyJointSettings(j);
    for (RigidBody* b : p.bodies) p.ApplyCcd(b);
}

void PhysicsImpl::ApplySolverSettings() {
    btContactSolverInfo& info = world.getSolverInfo();
    // A starting value only: PhysicsStep overwrites it each step with the result of
    // IterationsForStep.
    info.m_numIterations = std::max(1, settings.solverIterations);
    info.m_erp = settings.fixedJointErp;  // Bullet's error reduction of constraints other than contacts
    info.m_erp2 = settings.contactErp;    // ... and of contacts, split or not
    info.m_splitImpulse = settings.splitImpulse;
    info.m_splitImpulsePenetrationThreshold = settings.splitPenetration;
    // This threshold and the bounce callback below are Bullet globals, so they affect every Bullet
    // world in the process.
    gContactBreakingThreshold = settings.contactDistance;
    gCalculateCombinedRestitutionCallback = CombinedBounciness;
    world.SetAheadApproach(settings.ccdAheadApproach);

}

const PhysicsProbe& Physics::probe() const { return _impl->probe; }

void Physics::ResetProbe() { _impl->probe = PhysicsProbe(); }

namespace {

// Inverse masses: 0 for what does not move, which then takes no part in the ratio.
bool HeavyPair(const btCollisionObject* a, const btCollisionObject* b, float ratio) {
    const btRigidBody* ra = btRigidBody::upcast(a);
    const btRigidBody* rb = btRigidBody::upcast(b);
    if (!ra || !rb || ra->getInvMass() <= 0 || rb->getInvMass() <= 0) return false;
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;  // a trigger pushes nothing
    if (!ra->isActive() && !rb->isActive()) return false;
    // The larger inverse mass belongs to the lighter body. Masses 1 and 20 give 1 and 0.05, so
    // with a ratio of 10 the test is 1 > 0.5 and the pair is heavy. A pair exactly at the ratio is
    // not.
    float lo = std::min(ra->getInvMass(), rb->getInvMass()), hi = std::max(ra->getInvMass(), rb->getInvMass());
    return hi > ratio * lo;
}

}  // namespace

int PhysicsImpl::IterationsForStep() const {
    const int base = std::max(1, settings.solverIterations);
    // Setting heavyIterations no higher than the base count turns the extra work off.
    if (settings.heavyIterations <= base) return base;
    // Found at the end of the previous step, as this step's contacts are not detected yet. A new
    // heavy contact therefore raises the count one step later, whereas a heavy joint does so at
    // once.
    if (heavyContact) return settings.heavyIterations;
    for (Joint* j : joints) {
        const JointState& s = *j->_state;
        if (s.constraint && s.connected &&
            HeavyPair(s.own->_state->rb.get(), s.connected->_state->rb.get(), settings.heavyMassRatio))
            return settings.heavyIterations;
    }
    return base;
}

bool PhysicsImpl::HeavyPairTouching() const {
    if (settings.heavyIterations <= std::max(1, settings.solverIterations)) return false;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold for a pair whose bounds overlap without touching, so the
        // contact count is needed too.
        if (m->getNumContacts() > 0 && HeavyPair(m->getBody0(), m->getBody1(), settings.heavyMassRatio))
            return true;
    }
    return false;
}

// Bullet reports overlap as a negative distance, so -0.03 counts as 0.03 deep. Contacts that are
// still apart leave the result at 0.
float PhysicsImpl::DeepestPenetration() const {
    float deepest = 0;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A dynamic collider against scenery (static or kinematic) that pushes back.
        if (o0->isStaticOrKinematicObject() == o1->isStaticOrKinematicObject()) continue;
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            float d = m->getContactPoint(k).getDistance();
            // Returned at once because std::max would keep the old value when compared with NaN
            // and so hide it.
            if (d != d) return d;  // a blown-up body reads as NaN
            deepest = std::max(deepest, -d);
        }
    }
    return deepest;
}

// Runs after the step, so it sees the spin left by the last part and not a peak within an earlier
// one.
void PhysicsImpl::ProbeSpin() {
    for (RigidBody* b : bodies) {
        const BodyState& s = *b->_state;
        if (!s.inWorld || b->_kinematic || !s.rb->isActive()) continue;
        RaiseProbe(probe.maxSpin, s.rb->getAngularVelocity().length());
    }
}


PhysicsImpl::PhysicsImpl(Physics& o, Engine& e) : owner(o), engine(e) {
    world.setGravity(ToBt(gravity));
    ApplySolverSettings();
    // Only moving objects refresh their bounds each step; static colliders that the game moves
    // refresh theirs in PreStep.
    world.setForceUpdateAllAabbs(false);
    // Every layer collides with every other until SetLayerCollision clears bits. The filter points
    // at this same array, so such changes need no further copying.
    for (uint32_t& m : layerMasks) m = ~0u;
    layerFilter.masks = layerMasks;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&layerFilter);
}

PhysicsImpl::~PhysicsImpl() = default;

// Empties the world and cuts each component's link to it. Joints go first, since a Bullet
// constraint refers to its bodies and must not outlast them in the world. The loops walk copies,
// so they stay valid even if a call alters the list.
void PhysicsImpl::Detach() {
    for (Joint* j : std::vector<Joint*>(joints)) {
        DropJoint(j);
        j->_physics = nullptr;
    }
    for (Collider* c : std::vector<Collider*>(colliders)) {
        if (c->_state->object && c->_state->placed) world.removeCollisionObject(c->_state->object.get());
        c->_state->placed = false;
        c->_state->body = nullptr;
        c->_physics = nullptr;
    }
    for (RigidBody* b : std::vector<RigidBody*>(bodies)) {
        RemoveFromWorld(b);
        b->_state->solid.clear();
        b->_state->triggers.clear();
        b->_physics = nullptr;
    }
    joints.clear();
    colliders.clear();
    unplaced.clear();
    bodies.clear();
    pairs.clear();
}


// Brings the world in line with the components before a step. The order matters: joints leave
// before the bodies they hold, colliders are placed before bodies rebuild their shapes, and joints
// are built last, against bodies already in the world. The removal loops advance only when nothing
// was removed, because another entry then takes slot i.
void PhysicsImpl::Flush() {
    // Objects destroyed this frame leave the world now, before their disable handlers run.
    for (size_t i = 0; i < joints.size();)
        if (joints[i]->IsDestroyed()) RemoveJoint(joints[i]);
        else ++i;
    for (size_t i = 0; i < bodies.size();)
        if (bodies[i]->IsDestroyed()) RemoveBody(bodies[i]);
        else ++i;
    for (size_t i = 0; i < colliders.size();)
        if (colliders[i]->IsDestroyed()) RemoveCollider(colliders[i]);
        else ++i;
    if (placementDirty) {
        placementDirty = false;
        // The list is taken out before the loop, so a collider queued again during placement lands
        // in the fresh list and waits for a later flush.
        auto list = std::move(unplaced);
        unplaced.clear();
        for (Collider* c : list)
            if (Live(c) && c->_physics == &owner) PlaceCollider(c);
    }
    for (RigidBody* b : bodies)
        if (b->_state->shapeDirty) RebuildBody(b);
    for (Joint* j : joints) {
        JointState& s = *j->_state;
        if (s.constraint) {
            // These values are fixed when the constraint is built, so a change in any of them
            // means dropping it and building anew below, from the poses the bodies have now.
            bool stale = !s.own->_state->inWorld || j->enableCollision != s.builtCollision ||
                         !(j->anchor == s.builtAnchor) || s.connected != j->_connected.get() ||
                         (s.connected && !s.connected->_state->inWorld);
            if (stale) DropJoint(j);
        }
        // BuildJoint may return without a constraint, for instance while the connected body is not
        // in the world. The joint is then tried again at each flush; a broken one is never
        // rebuilt.
        if (!s.constraint && !s.broken && Live(j)) BuildJoint(j);
    }
}

void Physics::SetDrawBetweenSteps(bool on) { _impl->drawBetweenSteps = on; }

// Bodies that ask for it are drawn between their last two steps, so motion looks smooth at any
// frame rate. The drawn pose is only lent to the drawing: each object gets its own pose back, bit
// for bit, before any game code runs again, so neither the game nor the next step can tell
// whether, how often or at what point between steps a frame was drawn.
void Physics::Draw() {
    PhysicsImpl& p = *_impl;
    if (!p.drawBetweenSteps) return;
    // 0 draws the pose the last step started from and 1 the pose it reached: a move from x = 2 to
    // 3 at 0.25 is drawn at 2.25.
    float alpha = float(p.engine.fixedStepAlpha());
    // Parents come before their children (PostStep keeps that order), so a child is placed
    // against its parent's drawn pose.
    for (RigidBody* b : p.bodies) {
        BodyState& s = *b->_state;
        if (!b->interpolate || !s.inWorld || b->_kinematic || !s.poseKnown) continue;
        Transform& t = b->object()->transform;
        s.beforeDraw = t.Hold();
        Quat from = s.stepFromRot, to = s.lastRot;
        // q and -q are the same rotation. A negative dot product means the blend would take the
        // long way round, so one end is negated.
        if (from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w < 0) to = {-to.x, -to.y, -to.z, -to.w};
        // Blending rotations by component shortens the quaternion: halfway between two poses 90
        // degrees apart its length is about 0.92, hence the normalizing.
        t.SetPosition(Lerp(s.stepFromPos, s.lastPos, alpha));
        t.SetRotation(Quat{Lerp(from.x, to.x, alpha), Lerp(from.y, to.y, alpha), Lerp(from.z, to.z, alpha),
                           Lerp(from.w, to.w, alpha)}
                          .Normalized());
        s.drawnBetween = true;
    }
}

// Must follow Draw before the game or a step reads transforms. A drawn pose left in place would
// differ from lastPos, and PreStep would take it for a teleport. The flag limits this to bodies
// Draw really moved and makes a second call harmless.
void Physics::AfterDraw() {
    for (RigidBody* b : _impl->bodies) {
        BodyState& s = *b->_state;
        if (!s.drawnBetween) continue;
        s.drawnBetween = false;
        b->object()->transform.PutBack(s.beforeDraw);
    }
}

void PhysicsImpl::PreStep() {
    for (Collider* c : colliders) {
        ColliderState& s = *c->_state;
        if (!s.placed || !s.object) continue;
        const Transform& t = c->object()->transform;
        Vec3 p = t.position();
        Quat q = t.rotation();
        // An exact comparison works because the stored pose was read from this same transform; an
        // untouched collider costs nothing more.
        if (p == s.lastPos && q.x == s.lastRot.x && q.y == s.lastRot.y && q.z == s.lastRot.z && q.w == s.lastRot.w)
            continue;
        s.lastPos = p;
        s.lastRot = q;
        btTransform pose = ColliderWorld(c);
        s.object->setWorldTransform(pose);
        // Automatic refreshing covers only active objects, so without this call the broadphase
        // would go on using the bounds of the old place.
        world.updateSingleAabb(s.object.get());
        // A solid collider moved against sleeping bodies has to wake them to be felt; a trigger
        // pushes nothing.
        if (!c->_trigger) {
            btVector3 mn, mx;
            s.object->getCollisionShape()->getAabb(pose, mn, mx);
            WakeAround(mn, mx);
        }
    }
    for (RigidBody* b : bodies) {
        BodyState& s = *b->_state;
        if (!s.inWorld) continue;
        const Transform& t = b->object()->transform;
        Vec3 p = t.position();
        Quat q = t.rotation();
        bool moved = !(p == s.lastPos) || q.x != s.lastRot.x || q.y != s.lastRot.y || q.z != s.lastRot.z ||
                     q.w != s.lastRot.w;
        if (b->_kinematic) {
            // Bullet derives the kinematic velocity from the motion state, which pushes others.
            if (moved) s.motion.setWorldTransform(Pose(p, q));
        } else if (moved) {
            // Bullet keeps the pose in several places, and all are set together so that none still
            // holds the old one. The body's velocity is left as it was.
            btTransform pose = Pose(p, q);  // moved by the game: a teleport
            s.rb->setWorldTransform(pose);
            s.rb->setInterpolationWorldTransform(pose);
            s.motion.setWorldTransform(pose);
            s.rb->activate(true);
            ++teleports;
        }
        s.lastPos = p;
        s.lastRot = q;
        // The drawn blend starts from here, after any teleport, so a body is not drawn sliding
        // across the jump.
        s.stepFromPos = p;
        s.stepFromRot = q;
        // Saved now because the solver overwrites both velocities during the step.
        s.preV = s.rb->getLinearVelocity();
        s.preW = s.rb->getAngularVelocity();
    }
}

void PhysicsImpl::PostStep() {
    // Parents before children, so that writing a parent's pose does not move a child already
    // written.
    bool sorted = true;
    // Depths are worked out afresh each step, as the game may have reparented objects. Comparing
    // neighbours is enough to prove the order, and the stable sort keeps bodies of equal depth in
    // their previous order.
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->_state->depth = Depth(bodies[i]->object());
        if (i && bodies[i]->_state->depth < bodies[i - 1]->_state->depth) sorted = false;
    }
    if (!sorted)
        std::stable_sort(bodies.begin(), bodies.end(),
                         [](RigidBody* a, RigidBody* b) { return a->_state->depth < b->_state->depth; });
    for (RigidBody* b : bodies) {
        BodyState& s = *b->_state;
        // Sleeping bodies are not written, so their transforms keep exactly the same bits.
        if (!s.inWorld || b->_kinematic || !s.rb->isActive()) continue;
        const btTransform& w = s.rb->getWorldTransform();
        Transform& t = b->object()->transform;
        t.SetPosition(FromBt(w.getOrigin()));
        t.SetRotation(FromBt(w.getRotation()));
        // Read back from the transform instead of copied from Bullet: passing through a parent can
        // round the value, and PreStep would take that difference for a move by the game.
        s.lastPos = t.position();
        s.lastRot = t.rotation();
    }
    // Triggers carried by bodies follow them for the next step's detection.
    for (RigidBody* b : bodies)
        for (Collider* c : b->_state->triggers) {
            ColliderState& s = *c->_state;
            btTransform pose = ColliderWorld(c);
            s.object->setWorldTransform(pose);
            // Recorded so that PreStep does not mistake being carried along for a move by the
            // game.
            s.lastPos = c->object()->transform.position();
            s.lastRot = c->object()->transform.rotation();
        }
    // Needs the loads of all parts, which PhysicsStep has finished gathering by now. A joint that
    // breaks loses its constraint here, so ProbeJoints no longer measures it.
    CheckBreaks();
    ProbeJoints();
    ProbeSpin();
    ScanContacts();
    Profile::Scope notify(ProfileSection::Components);  // the game's handlers, not the step
    // Comes last because handlers run game code that may move or destroy things; the poses,
    // breaks, probes and contacts of this step are settled by then.
    Deliver();
}

}  // namespace bx
