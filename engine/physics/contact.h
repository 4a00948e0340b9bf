#pragma once
// What a contact notification carries. Both sides hear the same contact, each from its own
// point of view: `thisCollider` is the listener's collider, `collider` the other one.
#include <cstddef>

#include "engine/core/math.h"

namespace bx {

class Collider;
class RigidBody;
class Object;

struct ContactPoint {
    Vec3 point;             // world position, midway between the two surfaces
    Vec3 normal;            // unit, pointing from the other collider towards this one
    float separation = 0;   // negative while the shapes overlap
};

// Handed to the notification by reference; its points live only for that call.
struct Contact {
    Collider* collider = nullptr;      // the other collider; null on an end whose other side left the world
    Collider* thisCollider = nullptr;
    RigidBody* otherBody = nullptr;    // the other collider's body; null for static scenery
    Object* otherObject = nullptr;
    // Velocity of the other side relative to this one at the deepest point, taken from the
    // velocities before the step that produced the contact: at a begin it is the impact speed.
    Vec3 relativeVelocity;
    const ContactPoint* points = nullptr;
    size_t pointCount = 0;

    const ContactPoint& GetContact(size_t i) const { return points[i]; }
    size_t contactCount() const { return pointCount; }
};

}  // namespace bx
