/*
 * Drives one Bullet body per component. The Bullet body exists from construction on, but it is
 * handed to the physics world on enable and taken out on disable. Settings live in plain fields,
 * and a change to one pushes the whole set to Bullet again, so mass, inertia, damping and gravity
 * stay in step. Velocities and forces go directly to Bullet, wake the body, and are ignored while
 * it is kinematic.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/physics/physics_impl.h"

namespace bx {

namespace {

// Drag d per second as the fraction Bullet keeps per second: v / (1 + d·dt) each step.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^dt each step, so the per-step factor is raised to
    // 1/dt here. Drag 1 at dt 0.02 keeps 1/1.02 per step, about 0.37 per second, giving a damping
    // of about 0.63.
    return Clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

RigidBody::RigidBody() : _state(std::make_unique<BodyState>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, &_state->motion, &_state->empty, btVector3(0.1f, 0.1f, 0.1f));
    _state->rb = std::make_unique<btRigidBody>(info);
    // Queries get from a Bullet object back to its component through this pointer.
    _state->rb->setUserPointer(&_state->proxy);
    _state->proxy.body = this;
}

// _physics is still set only if the body was not disabled first; the world must drop its pointer
// before _state frees the Bullet body.
RigidBody::~RigidBody() {
    if (_physics) PhysicsImpl::Of(*_physics).RemoveBody(this);
}

void RigidBody::OnEnable() {
    _physics = Physics::Of(object()->world().engine());
    if (_physics) PhysicsImpl::Of(*_physics).AddBody(this);
    else WarnNoPhysics(*this, "RigidBody");
}

void RigidBody::OnDisable() {
    if (_physics) PhysicsImpl::Of(*_physics).RemoveBody(this);
    // Cleared so that the destructor does not remove the body a second time.
    _physics = nullptr;
}

void RigidBody::Read(FieldReader& r) {
    bool kinematic = _kinematic;
    int flags = int(_constraints);
    r("mass", _mass)("drag", _drag)("angularDrag", _angularDrag)("useGravity", _useGravity)(
        "isKinematic", kinematic)("interpolate", interpolate)("constraints", flags);
    r.Require("mass", _mass > 0, "must be above 0").Require("drag", _drag >= 0, "must not be negative");
    r.Require("angularDrag", _angularDrag >= 0, "must not be negative");
    _kinematic = kinematic;
    _constraints = unsigned(flags);
    ApplySettings();
}

// Mass, factors, damping and gravity onto the Bullet body. The kinematic flag itself changes
// only through a re-add (see PhysicsImpl::SwitchKinematic).
void RigidBody::ApplySettings() {
    btRigidBody& rb = *_state->rb;
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (_kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // Without this flag Bullet overwrites the body's own gravity with the world's when the body is
    // added.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (_kinematic) {
        // Zero mass means zero inverse mass to Bullet, so no force or contact can move a kinematic
        // body.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // The floor keeps the inverse mass finite when SetMass was given zero or a negative value.
        float m = std::max(_mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = rb.getCollisionShape();
        // Bullet's empty shape cannot compute an inertia, so a body without colliders gets 0.1 per
        // kilogram on each axis: 0.2 for 2 kg.
        if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            shape->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(0.1f, 0.1f, 0.1f) * m;
        rb.setMassProps(m, inertia);
    }
    // The world-space inertia is derived from the values setMassProps just stored, so this has to
    // follow it.
    rb.updateInertiaTensor();
    unsigned c = _constraints;
    using namespace RigidbodyConstraints;
    // A factor of 0 cancels forces along that axis. The default Plane flags give (1, 1, 0) here
    // and (0, 0, 1) for rotation.
    rb.setLinearFactor(btVector3(c & FreezePositionX ? 0.f : 1.f, c & FreezePositionY ? 0.f : 1.f,
                                 c & FreezePositionZ ? 0.f : 1.f));
    rb.setAngularFactor(btVector3(c & FreezeRotationX ? 0.f : 1.f, c & FreezeRotationY ? 0.f : 1.f,
                                  c & FreezeRotationZ ? 0.f : 1.f));
    float dt = _physics ? PhysicsImpl::Of(*_physics).dt : 0.018f;
    rb.setDamping(DampingFor(_drag, dt), DampingFor(_angularDrag, dt));
    Vec3 g = _physics ? _physics->gravity() : Vec3{0, -9.81f, 0};
    rb.setGravity(_useGravity && !_kinematic ? ToBt(g) : btVector3(0, 0, 0));
}

// A body in the world has to be switched by the physics side; outside it, refreshing the settings
// is enough.
void RigidBody::SetKinematic(bool on) {
    if (_kinematic == on) return;
    _kinematic = on;
    if (_physics && _state->inWorld)
        PhysicsImpl::Of(*_physics).SwitchKinematic(this);
    else
        ApplySettings();
}

void RigidBody::SetMass(float kg) {
    _mass = kg;
    ApplySettings();
}
void RigidBody::SetDrag(float d) {
    _drag = d;
    ApplySettings();
}
void RigidBody::SetAngularDrag(float d) {
    _angularDrag = d;
    ApplySettings();
}
void RigidBody::SetUseGravity(bool on) {
    _useGravity = on;
    ApplySettings();
    // Bullet does not move sleeping bodies, so without this a resting body would ignore the new
    // gravity.
    WakeUp();
}
void RigidBody::SetConstraints(unsigned flags) {
    _constraints = flags;
    ApplySettings();
}

Vec3 RigidBody::velocity() const { return FromBt(_state->rb->getLinearVelocity()); }
Vec3 RigidBody::angularVelocity() const { return FromBt(_state->rb->getAngularVelocity()); }
Vec3 RigidBody::position() const {
    // Outside the world the object's transform is the source; with no object either, the origin is
    // returned.
    if (!_state->inWorld) return object() ? object()->transform.position() : Vec3{};
    return FromBt(_state->rb->getWorldTransform().getOrigin());
}

Vec3 RigidBody::GetPointVelocity(Vec3 p) const {
    btRigidBody& rb = *_state->rb;
    // Bullet wants the offset from the centre of mass, not a world point; the result includes the
    // part due to spin.
    return FromBt(rb.getVelocityInLocalPoint(ToBt(p) - rb.getCenterOfMassPosition()));
}

void RigidBody::SetVelocity(Vec3 v) {
    if (_kinematic) return;
    _state->rb->activate(true);
    // Setting a velocity bypasses Bullet's axis factors, so they are applied by hand: with Plane,
    // (3, 2, 5) becomes (3, 2, 0).
    _state->rb->setLinearVelocity(ToBt(v) * _state->rb->getLinearFactor());
}

void RigidBody::SetAngularVelocity(Vec3 w) {
    if (_kinematic) return;
    _state->rb->activate(true);
    _state->rb->setAngularVelocity(ToBt(w) * _state->rb->getAngularFactor());
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (_kinematic) return;
    btRigidBody& rb = *_state->rb;
    rb.activate(true);
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        // Multiplying by the mass cancels Bullet's division by it: 2 m/s² on 3 kg is applied as 6
        // N.
        case ForceMode::Acceleration: rb.applyCentralForce(f * std::max(_mass, 1e-4f)); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
    }
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (_kinematic) return;
    btRigidBody& rb = *_state->rb;
    rb.activate(true);
    btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    float m = std::max(_mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, rel); break;
        case ForceMode::Acceleration: rb.applyForce(f * m, rel); break;
        case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
        // An impulse of f times the mass changes the linear velocity by f; the spin it adds still
        // depends on the inertia.
        case ForceMode::VelocityChange: rb.applyImpulse(f * m, rel); break;
    }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (_kinematic) return;
    btRigidBody& rb = *_state->rb;
    rb.activate(true);
    btVector3 t = ToBt(torque);
    float dt = _physics ? PhysicsImpl::Of(*_physics).dt : 0.018f;
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        // Mass-independent modes change the spin directly: by a·dt over the step, or at once.
        case ForceMode::Acceleration:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * dt * rb.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
}

void RigidBody::AddExplosionForce(float strength, Vec3 centre, float radius, float upwards, ForceMode mode) {
    if (_kinematic || radius <= 0) return;
    Vec3 p = position();
    float d = Distance(p, centre);
    if (d >= radius) return;
    // The lowered centre affects only the direction; the falloff uses the real distance. Strength
    // 10 at distance 1 of radius 4 pushes with 7.5.
    Vec3 dir = (p - (centre - Vec3{0, upwards, 0})).Normalized();
    if (dir.SqrLength() == 0) dir = {0, 1, 0};
    AddForce(dir * (strength * (1.0f - d / radius)), mode);
}

void RigidBody::Sleep() {
    btRigidBody& rb = *_state->rb;
    if (_kinematic) return;
    // Velocities are cleared first so that a later wake-up does not resume the old motion.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (_kinematic) return;
    _state->rb->activate(true);
}

bool RigidBody::IsSleeping() const { return _state->rb->getActivationState() == ISLAND_SLEEPING; }

}  // namespace bx
