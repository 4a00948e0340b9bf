#pragma once
// Joints between the body on the joint's object and a connected body, or the world when there
// is none. Angles are in degrees and turn counter-clockwise as seen by the camera (about +z):
// a hinge's angle is its own body's turn relative to the connected body since the joint was
// made. A joint whose force or torque goes above its break limit is removed after the step;
// every component of its object hears OnJointBreak with the force (or, for a torque break, the
// torque) that broke it, and then the joint component is destroyed.
#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace bx {

class Physics;
class RigidBody;
struct JointState;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    RigidBody* connectedBody() const { return _connected.get(); }
    void SetConnectedBody(RigidBody* body);
    // The pivot in the joint object's local space.
    Vec3 anchor{};
    // The pivot in the connected body's local space (world space without one); computed from
    // the anchor when the joint is made unless automatic configuration is off.
    Vec3 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    float breakForce = std::numeric_limits<float>::infinity();   // N
    float breakTorque = std::numeric_limits<float>::infinity();  // N·m
    bool enableCollision = false;  // between the two jointed bodies
    // Accepted for compatibility with content; the solver has no such pass.
    bool enablePreprocessing = true;

    // Joint force and torque on this body during the last step.
    Vec3 currentForce() const;
    Vec3 currentTorque() const;
    // In the world and holding.
    bool IsConnected() const;

    void OnEnable() override;
    void OnDisable() override;
    void Read(FieldReader& r) override;

protected:
    virtual bool IsHinge() const { return false; }

protected:
    JointState& state() const { return *_state; }

private:
    friend class Physics;
    friend struct PhysicsImpl;
    Link<RigidBody> _connected;
    Physics* _physics = nullptr;
    std::unique_ptr<JointState> _state;
};

struct JointLimits {
    float min = 0, max = 0;  // degrees
};
// Pulls the hinge towards targetPosition (degrees): spring in N·m per radian of error, damper
// adds torque headroom against the relative spin.
struct JointSpring {
    float spring = 0, damper = 0, targetPosition = 0;
};
// Drives the hinge at targetVelocity (degrees per second) with at most `force` (N·m). With free
// spin it only ever drives: it never brakes a hinge already turning faster in that direction.
struct JointMotor {
    float targetVelocity = 0, force = 0;
    bool freeSpin = false;
};

// A hinge about the world z axis through the anchor. A motor in use takes precedence over the
// spring (both act through the hinge's one motor).
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;

    float angle() const;     // degrees
    float velocity() const;  // degrees per second

    void Read(FieldReader& r) override;

protected:
    bool IsHinge() const override { return true; }
};

// Holds the two bodies in the pose they had when it was made.
class FixedJoint : public Joint {};

}  // namespace bx
