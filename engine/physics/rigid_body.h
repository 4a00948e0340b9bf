#pragma once
// A rigid body on an object. Its colliders are the ones on its object and on children without a
// body of their own. The body's origin is its object's origin; by default it moves in x and y
// and turns about z only (the game is seen from the side).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bx {

class Physics;
struct BodyState;

enum class ForceMode {
    Force,           // N, acting for the next fixed step
    Acceleration,    // m/s², for the next fixed step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

// Bit flags; the values leave bit 0 free so that None is 0.
namespace RigidbodyConstraints {
enum : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
    // The side-view default: no depth movement, no tumbling out of the plane.
    Plane = FreezePositionZ | FreezeRotationX | FreezeRotationY,
};
}

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Kinematic bodies follow their object's transform and push dynamic ones; the switch may
    // happen at any time and takes effect at once.
    bool isKinematic() const { return _kinematic; }
    void SetKinematic(bool on);
    float mass() const { return _mass; }
    void SetMass(float kg);
    // Linear and angular drag per second (0: none).
    float drag() const { return _drag; }
    void SetDrag(float d);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool on);
    unsigned constraints() const { return _constraints; }
    void SetConstraints(unsigned flags);
    // Kept for the renderer, which may draw the body between two steps; stepping ignores it.
    bool interpolate = false;

    // Units per second and radians per second.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    Vec3 position() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre` of `strength` × (1 − d / radius), d the distance from the centre
    // to the body's origin: full strength at the centre, falling linearly to zero at the radius,
    // nothing beyond. `upwards` lowers the centre by that much, lifting what it throws. A body at
    // the centre itself is pushed straight up.
    void AddExplosionForce(float strength, Vec3 centre, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    // A sleeping body costs almost nothing per step; it keeps its contacts and reads zero
    // velocity. Any velocity, force or impulse wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void Read(FieldReader& r) override;

private:
    friend class Physics;
    friend struct PhysicsImpl;
    friend class Collider;
    void ApplySettings();

    bool _kinematic = false;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    unsigned _constraints = RigidbodyConstraints::Plane;
    Physics* _physics = nullptr;
    std::unique_ptr<BodyState> _state;
};

}  // namespace bx
