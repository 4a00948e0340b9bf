#pragma once
// Colliders. A collider belongs to the body on its object or on the nearest parent that has
// one (several colliders make one compound body); with no body anywhere above it is static
// scenery that follows its transform. Sizes are in the object's local units, scaled by it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bx {

class Physics;
class RigidBody;
struct ColliderState;

// A collider's shape in plain numbers, already scaled; the physics builds its own shape from it.
struct ShapeSpec {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Prism };
    Kind kind = Kind::Box;
    Vec3 halfExtents{};         // Box
    float radius = 0;           // Sphere, Capsule
    float cylinder = 0;         // Capsule: the length between the centres of its caps
    int axis = 1;               // Capsule: 0 x, 1 y, 2 z
    std::vector<Vec2> outline;  // Prism, in the xy plane
    float halfDepth = 0;        // Prism
};

struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports what enters, stays and leaves, and pushes nothing.
    bool isTrigger() const { return _trigger; }
    void SetTrigger(bool on);
    // Offset of the shape from the object's origin, in local units.
    Vec3 center() const { return _center; }
    void SetCenter(Vec3 c);
    float friction() const { return _friction; }
    void SetFriction(float f);
    // A contact grips by the product of its two frictions and bounces by the larger of its two
    // bouncinesses (0: dead, 1: keeps all its speed).
    float bounciness() const { return _bounciness; }
    void SetBounciness(float b);
    // Collision layer 0..31 (see Physics::SetLayerCollision). The colliders of one body share
    // the layer of its first collider.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    // The body this collider moves with, or null for static scenery.
    RigidBody* attachedRigidbody() const;
    // World-space box around the shape (from its transform when not in the world).
    Bounds bounds() const;
    // Stable per-physics number, in the order colliders first entered the world.
    uint32_t id() const { return _id; }
    // Call after the object's scale changed (a block squashed by a tween). A static box keeps its
    // contacts and takes the new size in place, never thinner than its margin; any other collider
    // is rebuilt.
    void RefreshScale();

    void OnEnable() override;
    void OnDisable() override;
    void Read(FieldReader& r) override;

protected:
    // The shape at the given scale, centred on the collider's origin (the center offset is
    // applied by the caller).
    virtual ShapeSpec Shape(Vec3 scale) const = 0;
    // Call after a size changes so that the shape is rebuilt before the next step.
    void ShapeChanged();

private:
    friend class Physics;
    friend struct PhysicsImpl;

    bool _trigger = false;
    Vec3 _center{};
    float _friction = 0.6f;
    float _bounciness = 0;
    int _layer = 0;
    uint32_t _id = 0;
    Physics* _physics = nullptr;
    std::unique_ptr<ColliderState> _state;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const { return _size; }
    void SetSize(Vec3 s);
    void Read(FieldReader& r) override;

protected:
    ShapeSpec Shape(Vec3 scale) const override;

private:
    Vec3 _size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float r);
    void Read(FieldReader& r) override;

protected:
    ShapeSpec Shape(Vec3 scale) const override;

private:
    float _radius = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    float height() const { return _height; }
    int direction() const { return _direction; }
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);
    void Read(FieldReader& r) override;

protected:
    ShapeSpec Shape(Vec3 scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

// A polygon in the local xy plane extruded along z by `depth`, centred on z = 0: ramps,
// wedges, stairs. A concave outline is split into convex pieces; the outline may wind either
// way but must not cross itself.
class PrismCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return _points; }
    void SetPoints(std::vector<Vec2> outline);
    float depth() const { return _depth; }
    void SetDepth(float d);
    void Read(FieldReader& r) override;

protected:
    ShapeSpec Shape(Vec3 scale) const override;

private:
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    float _depth = 1;
};

}  // namespace bx
