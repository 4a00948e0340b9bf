// Joints in the world: building the constraint, driving hinge motors and springs before each
// step, and breaking after it.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics_impl.h"

namespace bx {

namespace {

// Neither moves in depth nor turns out of the plane.
bool InPlane(const btRigidBody& b) {
    return b.getLinearFactor().z() == 0 && b.getAngularFactor().x() == 0 && b.getAngularFactor().y() == 0;
}

}  // namespace


void PhysicsImpl::DropJoint(Joint* j) {
    JointState& s = *j->_state;
    if (s.constraint) world.removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.own = s.connected = nullptr;
}

void PhysicsImpl::DropJointsOf(RigidBody* b) {
    for (Joint* j : joints)
        if (j->_state->own == b || j->_state->connected == b) DropJoint(j);
}

void PhysicsImpl::BuildJoint(Joint* j) {
    JointState& s = *j->_state;
    if (s.constraint || s.broken) return;
    RigidBody* own = nullptr;
    for (RigidBody* b : j->object()->GetComponents<RigidBody>())
        if (b->_physics == &owner && Live(b) && b->_state->inWorld) own = b;
    if (!own) {
        if (!s.warned && !j->object()->GetComponent<RigidBody>()) {
            Log().warn("Joint on '{}' has no rigid body on its object; it holds nothing", j->object()->Path());
            s.warned = true;
        }
        return;
    }
    RigidBody* conn = j->_connected.get();
    if (s.hadConnected && !conn) return;  // its body is gone: the joint holds nothing
    if (conn && (conn->_physics != &owner || !Live(conn) || !conn->_state->inWorld)) return;
    if (conn == own) {
        if (!s.warned) Log().warn("Joint on '{}' is connected to its own body; it holds nothing", j->object()->Path());
        s.warned = true;
        return;
    }
    const Transform& t = j->object()->transform;
    btVector3 pivot = ToBt(t.TransformPoint(j->anchor));
    // The hinge axis is world −z in the joint frame, which makes Bullet's angle read own-minus-
    // connected, counter-clockwise positive.
    btMatrix3x3 basis = j->IsHinge() ? btMatrix3x3(1, 0, 0, 0, -1, 0, 0, 0, -1) : btMatrix3x3::getIdentity();
    btRigidBody& B = *own->_state->rb;
    btRigidBody& A = conn ? *conn->_state->rb : btTypedConstraint::getFixedBody();
    btTransform worldFrame(basis, pivot);
    btTransform frameB = B.getCenterOfMassTransform().inverse() * worldFrame;
    btTransform connFrame = worldFrame;
    if (j->autoConfigureConnectedAnchor) {
        j->connectedAnchor = conn ? conn->object()->transform.InverseTransformPoint(FromBt(pivot)) : FromBt(pivot);
    } else {
        connFrame.setOrigin(
            ToBt(conn ? conn->object()->transform.TransformPoint(j->connectedAnchor) : j->connectedAnchor));
    }
    // A body held to the plane cannot move in depth nor turn out of it, so where along z its pivot
    // lies changes nothing in the plane. Bullet's solver still weighs a pivot's depth offset from
    // the centre of mass against the (thin) body's inertia about x and y, which makes a hinge
    // between bodies at different depths (sprite layering) far too soft. Each side's pivot
    // therefore sits at its own body's depth; the depth row left between them moves nothing.
    if (InPlane(B) && (!conn || InPlane(A))) {
        worldFrame.getOrigin().setZ(B.getCenterOfMassPosition().z());
        frameB = B.getCenterOfMassTransform().inverse() * worldFrame;
        if (conn) connFrame.getOrigin().setZ(A.getCenterOfMassPosition().z());
    }
    btTransform frameA = A.getCenterOfMassTransform().inverse() * connFrame;
    if (j->IsHinge()) {
        s.constraint = std::make_unique<btHingeConstraint>(A, B, frameA, frameB, false);
    } else
        s.constraint = std::make_unique<btFixedConstraint>(A, B, frameA, frameB);
    ApplyJointSettings(j);
    s.feedback = btJointFeedback();
    s.constraint->setJointFeedback(&s.feedback);
    s.constraint->enableFeedback(true);
    world.addConstraint(s.constraint.get(), !j->enableCollision);
    s.own = own;
    s.connected = conn;
    s.builtCollision = j->enableCollision;
    s.builtAnchor = j->anchor;
    s.pivotInB = frameB.getOrigin();
    s.pivotInA = frameA.getOrigin();
    DynamicsWorld::HoldsPivotAt(B, s.pivotInB.length());
    if (conn) DynamicsWorld::HoldsPivotAt(A, s.pivotInA.length());
}

void PhysicsImpl::ApplyJointSettings(Joint* j) {
    btTypedConstraint* c = j->_state->constraint.get();
    if (!j->IsHinge()) return;
    // The solver's default error correction (a fifth per step) lets a loaded chain rest well past
    // its limits and a limb pulled loose by a hard hit hang loose for many steps.
    c->setParam(BT_CONSTRAINT_STOP_ERP, settings.stopErp);
    c->setParam(BT_CONSTRAINT_ERP, settings.jointErp);
}

void PhysicsImpl::ApplyJointDrive(Joint* j) {
    if (!j->IsHinge()) return;
    auto* hj = static_cast<HingeJoint*>(j);
    JointState& s = *j->_state;
    auto* h = static_cast<btHingeConstraint*>(s.constraint.get());
    if (hj->useLimits)
        // Relaxation 0: a stop takes the approach speed out. Bullet's default (1) reflects it in
        // full, and a light segment flung against its stops then rings from one to the other.
        h->setLimit(hj->limits.min * kDeg2Rad, hj->limits.max * kDeg2Rad, 0.9f, 1.0f, 0.0f);
    else
        h->setLimit(1, -1);  // lower above upper: free
    float rate = HingeRate(s);
    bool wake = false;
    // Bullet drives the motor through the stop's own row: while a stop holds, the motor's speed
    // is added to the stop's correction with no force cap, and a servo flings the hinge past
    // its target. The drive rests until the hinge is back within its limits.
    bool atStop = false;
    if (hj->useLimits) {
        float centre = 0.5f * (hj->limits.min + hj->limits.max), half = 0.5f * (hj->limits.max - hj->limits.min);
        atStop = half >= 0 && std::fabs(WrapAngle(h->getHingeAngle() * kRad2Deg - centre)) > half;
    }
    if (atStop) {
        h->enableMotor(false);
    } else if (hj->useMotor) {
        // Bullet's motor also brakes; free spin switches it off while the hinge already turns
        // faster than the target in the target's direction.
        float target = hj->motor.targetVelocity * kDeg2Rad;
        bool on = true;
        if (hj->motor.freeSpin) on = target > 0 ? rate < target : (target < 0 ? rate > target : false);
        h->enableAngularMotor(on, target, std::max(0.0f, hj->motor.force) * dt);
        wake = on && target != 0;
    } else if (hj->useSpring) {
        // A servo on the hinge motor: it holds a pose under gravity where explicit spring
        // torques and the 6-dof spring sag or go unstable at this step length.
        float e = WrapAngle((hj->spring.targetPosition - h->getHingeAngle() * kRad2Deg)) * kDeg2Rad;
        float k = std::max(0.0f, hj->spring.spring), c = std::max(0.0f, hj->spring.damper);
        // It closes half the error per fixed step, however many parts the step is solved in.
        float servo = std::clamp(0.5f * e / stepDt, -settings.springMaxRate, settings.springMaxRate);
        h->enableAngularMotor(true, servo, (k * std::fabs(e) + c * std::fabs(rate) + 1e-3f) * dt);
    } else {
        h->enableMotor(false);
    }
    int kind = hj->useMotor ? 1 : hj->useSpring ? 2 : 0;
    float drive[5] = {hj->motor.targetVelocity, hj->motor.force, hj->spring.spring, hj->spring.damper,
                      hj->spring.targetPosition};
    if (kind != s.driveKind || !std::equal(drive, drive + 5, s.drive)) {
        s.driveKind = kind;
        std::copy(drive, drive + 5, s.drive);
        wake = wake || kind != 0;
    }
    if (wake && s.own->IsSleeping()) s.own->_state->rb->activate(true);
}

int PhysicsImpl::SubstepsFor(float dt) const {
    float worst = 0;
    for (Joint* j : joints) {
        const JointState& s = *j->_state;
        if (!s.constraint) continue;
        const btRigidBody& b = *s.own->_state->rb;
        btVector3 v = b.getVelocityInLocalPoint(b.getCenterOfMassTransform().getBasis() * s.pivotInB);
        if (s.connected) {
            const btRigidBody& a = *s.connected->_state->rb;
            v -= a.getVelocityInLocalPoint(a.getCenterOfMassTransform().getBasis() * s.pivotInA);
        }
        worst = std::max(worst, v.length() * dt);
    }
    // A pivot on a turning body drifts off by about r·(ω·dt)²/2 within one part: the solver
    // holds it only to first order. A spring may set its hinge turning fast within this very step.
    float turn = 0;
    if (settings.maxTurnPerSubstep > 0) {
        for (RigidBody* b : bodies) {
            const BodyState& s = *b->_state;
            if (!s.inWorld || b->_kinematic || !s.rb->isActive()) continue;
            turn = std::max(turn, s.rb->getAngularVelocity().length() * dt);
        }
        for (Joint* j : joints) {
            const JointState& s = *j->_state;
            if (!s.constraint || !j->IsHinge()) continue;
            auto* hj = static_cast<HingeJoint*>(j);
            if (!hj->useSpring || hj->useMotor) continue;
            auto moves = [](const RigidBody* b) { return b && !b->_kinematic && b->_state->rb->isActive(); };
            if (!moves(s.own) && !moves(s.connected)) continue;
            auto* h = static_cast<btHingeConstraint*>(s.constraint.get());
            float e = std::fabs(WrapAngle(hj->spring.targetPosition - h->getHingeAngle() * kRad2Deg)) * kDeg2Rad;
            turn = std::max(turn, std::min(0.5f * e / stepDt, settings.springMaxRate) * dt);
        }
    }
    float parts = std::max(worst / settings.maxDriftPerStep,
                           settings.maxTurnPerSubstep > 0 ? turn / settings.maxTurnPerSubstep : 0.0f);
    return std::clamp(int(std::ceil(parts)), 1, std::max(1, settings.maxSubsteps));
}

void PhysicsImpl::ProbeJoints() {
    for (Joint* j : joints) {
        const JointState& s = *j->_state;
        if (!s.constraint) continue;
        const btRigidBody& b = *s.own->_state->rb;
        const btRigidBody* a = s.connected ? s.connected->_state->rb.get() : nullptr;
        if (b.isStaticOrKinematicObject() && (!a || a->isStaticOrKinematicObject())) continue;  // nothing moves it
        btVector3 gap = b.getCenterOfMassTransform() * s.pivotInB -
                        (a ? a->getCenterOfMassTransform() * s.pivotInA : s.pivotInA);
        // Each side's pivot sits at its own body's depth (see BuildJoint): only the plane counts.
        if (InPlane(b) && (!a || InPlane(*a))) gap.setZ(0);
        RaiseProbe(probe.maxJointGap, gap.length());
    }
}

void PhysicsImpl::ClearJointLoads() {
    for (Joint* j : joints) j->_state->stepForce = j->_state->stepTorque = btVector3(0, 0, 0);
}

void PhysicsImpl::GatherJointLoads(float partDt) {
    const float share = partDt / stepDt;
    for (Joint* j : joints) {
        JointState& s = *j->_state;
        if (!s.constraint) continue;
        s.stepForce += s.feedback.m_appliedForceBodyB * share;
        s.stepTorque += JointTorque(s) * share;
    }
}

// Breaking reads the load over the whole step, however many parts it was solved in: the last
// part's alone missed a blow taken in an earlier part, and which joints broke in a violent step
// depended on how finely it happened to be cut.
void PhysicsImpl::CheckBreaks() {
    for (Joint* j : joints) {
        JointState& s = *j->_state;
        if (!s.constraint) continue;
        if (!std::isfinite(j->breakForce) && !std::isfinite(j->breakTorque)) continue;
        float f = s.stepForce.length();
        float tq = s.stepTorque.length();
        float by = -1;
        if (f > j->breakForce) by = f;
        else if (tq > j->breakTorque) by = tq;
        if (by < 0) continue;
        DropJoint(j);
        s.broken = true;
        breaks.push_back({Ref<Joint>(j), by});
    }
}

}  // namespace bx
