/*
 * Ties a joint's life to the physics world: enabling looks up the engine's Physics and registers
 * the joint, disabling or destruction takes it out again. The Bullet constraint lives in the
 * joint's state and may be null, so the readouts test it first and report zero without it. Fields
 * read from data only fill members here; no constraint is built in this code.
 */
#include "engine/physics/joint.h"

#include "engine/core/object.h"
#include "engine/physics/physics_impl.h"

namespace bx {

Joint::Joint() : _state(std::make_unique<JointState>()) {}

Joint::~Joint() {
    if (_physics) PhysicsImpl::Of(*_physics).RemoveJoint(this);
}

void Joint::SetConnectedBody(RigidBody* body) {
    _connected.Set(body);
    // Unlike OnEnable and Read, which only raise this flag, a null body here clears it.
    _state->hadConnected = body != nullptr;
    if (_physics) PhysicsImpl::Of(*_physics).DropJoint(this);  // remade before the next step
}

void Joint::OnEnable() {
    _physics = Physics::Of(object()->world().engine());
    if (_connected.get()) _state->hadConnected = true;
    if (_physics) PhysicsImpl::Of(*_physics).AddJoint(this);
    else WarnNoPhysics(*this, "Joint");
}

void Joint::OnDisable() {
    if (_physics) PhysicsImpl::Of(*_physics).RemoveJoint(this);
    // Null keeps the destructor from removing the joint a second time.
    _physics = nullptr;
}

void Joint::Read(FieldReader& r) {
    r("connectedBody", _connected)("anchor", anchor)("connectedAnchor", connectedAnchor)(
        "autoConfigureConnectedAnchor", autoConfigureConnectedAnchor)("breakForce", breakForce)(
        "breakTorque", breakTorque)("enableCollision", enableCollision)("enablePreprocessing", enablePreprocessing);
    // Tests the path, not the resolved body, so a named connection counts even while the reference
    // yields null.
    if (!_connected.path.empty()) _state->hadConnected = true;
}

Vec3 Joint::currentForce() const {
    return _state->constraint ? FromBt(_state->stepForce) : Vec3{};
}

Vec3 Joint::currentTorque() const {
    if (!_state->constraint) return {};
    return FromBt(_state->stepTorque);
}

bool Joint::IsConnected() const { return _state->constraint != nullptr; }

float HingeJoint::angle() const {
    // A null constraint stays null through the cast; otherwise radians become degrees, pi/2 giving
    // 90.
    auto* h = static_cast<btHingeConstraint*>(state().constraint.get());
    return h ? h->getHingeAngle() * kRad2Deg : 0.0f;
}

float HingeJoint::velocity() const {
    if (!state().constraint) return 0;
    return PhysicsImpl::HingeRate(state()) * kRad2Deg;
}

void HingeJoint::Read(FieldReader& r) {
    Joint::Read(r);
    r("useLimits", useLimits)("limitMin", limits.min)("limitMax", limits.max)("useSpring", useSpring)(
        "spring", spring.spring)("damper", spring.damper)("targetPosition", spring.targetPosition)(
        "useMotor", useMotor)("motorTargetVelocity", motor.targetVelocity)("motorForce", motor.force)(
        "motorFreeSpin", motor.freeSpin);
}

}  // namespace bx
