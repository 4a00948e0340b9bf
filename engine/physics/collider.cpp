/*
 * Turns collider settings into Bullet shapes and keeps them in step with the physics world. Each
 * collider type reduces itself to scaled plain numbers in Shape, and MakeShape builds the Bullet
 * shape from those, tiling long boxes and splitting concave prisms. Changes of geometry, trigger
 * state or layer go through ShapeChanged, which takes the collider out of the world and puts it
 * back, while friction and bounciness are written straight to the live objects. RefreshScale can
 * swap a static box in place instead.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/polygon.h"

namespace bx {

namespace {

// A compound that owns its children (the convex pieces of a concave prism).
class OwningCompound : public btCompoundShape {
public:
    // Bullet's compound keeps plain pointers to its children and does not delete them, so they
    // must live as long as it does.
    std::vector<std::unique_ptr<btCollisionShape>> owned;
};

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Hull margins sit outside the points; keep them thin so ramps are the size they say.
constexpr float kHullMargin = 0.01f;

std::unique_ptr<btConvexHullShape> PrismPiece(const std::vector<Vec2>& poly, float halfDepth) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (Vec2 p : poly) {
        // Passing false puts off the bounds update, which then runs once after the last point.
        hull->addPoint(btVector3(p.x, p.y, -halfDepth), false);
        hull->addPoint(btVector3(p.x, p.y, halfDepth), false);
    }
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

// Bullet's closest-point search loses precision against a box much larger than what touches it:
// a segment swept onto a 460-unit floor misses it, and contacts on it tilt by degrees. Long boxes
// are therefore made of tiles no longer than this (units). A box's edges are rounded by its
// margin, so neighbouring tiles overlap by that much and the surface stays flat over the seams.
constexpr float kMaxBoxTile = 20.0f;

std::unique_ptr<btCollisionShape> BoxShape(Vec3 half) {
    int n[3];
    const float h[3] = {half.x, half.y, half.z};
    // Tiles per axis, at least one even for a zero extent. A 460-unit side gets 23 tiles of 20; a
    // 45-unit side gets 3 of 15.
    for (int i = 0; i < 3; ++i) n[i] = std::max(1, int(std::ceil(2 * h[i] / kMaxBoxTile)));
    if (n[0] * n[1] * n[2] == 1) return std::make_unique<btBoxShape>(ToBt(half));
    auto compound = std::make_unique<OwningCompound>();
    // A throwaway box supplies Bullet's default margin, so the overlap follows the library's
    // value.
    const float margin = btBoxShape(btVector3(1, 1, 1)).getMargin();
    // The span of tile k of n along an axis of half-extent e, reaching over its seams.
    auto span = [margin](float e, int k, int n, float& centre, float& halfSpan) {
        float step = 2 * e / float(n);
        // Only inner seams reach over; the clamps to -e and e keep the outer faces at the true
        // size. For a half-extent of 30 in 3 tiles with a margin of 0.04, the middle tile runs
        // from -10.04 to 10.04 and the last one from 9.96 to 30.
        float lo = std::max(-e, -e + step * float(k) - margin), hi = std::min(e, -e + step * float(k + 1) + margin);
        centre = 0.5f * (lo + hi);
        halfSpan = 0.5f * (hi - lo);
    };
    for (int x = 0; x < n[0]; ++x)
        for (int y = 0; y < n[1]; ++y)
            for (int z = 0; z < n[2]; ++z) {
                btVector3 at, size;
                span(h[0], x, n[0], at[0], size[0]);
                span(h[1], y, n[1], at[1], size[1]);
                span(h[2], z, n[2], at[2], size[2]);
                compound->owned.push_back(std::make_unique<btBoxShape>(size));
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), at), compound->owned.back().get());
            }
    return compound;
}

}  // namespace

Collider::Collider() : _state(std::make_unique<ColliderState>()) { _state->proxy.parts = {this}; }

Collider::~Collider() {
    // Covers a collider destroyed while still enabled; OnDisable has already cleared _physics
    // otherwise.
    if (_physics) PhysicsImpl::Of(*_physics).RemoveCollider(this);
}

void Collider::OnEnable() {
    _physics = Physics::Of(object()->world().engine());
    // Without physics the collider stays inert: later changes only mark its shape as stale.
    if (_physics) PhysicsImpl::Of(*_physics).AddCollider(this);
    else WarnNoPhysics(*this, "Collider");
}

void Collider::OnDisable() {
    if (_physics) PhysicsImpl::Of(*_physics).RemoveCollider(this);
    _physics = nullptr;
}

void Collider::Read(FieldReader& r) {
    r("isTrigger", _trigger)("center", _center)("friction", _friction)("bounciness", _bounciness)("layer", _layer);
    r.Require("friction", _friction >= 0, "must not be negative").Require("bounciness", _bounciness >= 0, "must not be negative");
    r.Require("layer", _layer >= 0 && _layer <= 31, "must lie between 0 and 31");
    // Holds the range even if loading goes on after a failed check.
    _layer = std::clamp(_layer, 0, 31);
}

void Collider::ShapeChanged() {
    // Marked even outside the world, so that bounds() rebuilds the shape when next asked.
    _state->shapeDirty = true;
    if (!_physics) return;
    PhysicsImpl& p = PhysicsImpl::Of(*_physics);
    p.RemoveCollider(this);
    p.AddCollider(this);
}

void Collider::RefreshScale() {
    ColliderState& s = *_state;
    // The in-place path needs a placed collider with a collision object of its own and no body;
    // the rest take the full rebuild.
    if (!_physics || !s.placed || !s.object || s.body) {
        ShapeChanged();
        return;
    }
    auto* box = dynamic_cast<btBoxShape*>(s.shape.get());
    ShapeSpec desc = Shape(object()->transform.lossyScale());
    const float margin = box ? box->getMargin() + 0.001f : 0;
    Vec3 half = desc.halfExtents;
    // The cast gives null for a tiled box, and a box that has grown past one tile needs a
    // compound, so both are rebuilt.
    if (!box || desc.kind != ShapeSpec::Kind::Box || std::max({half.x, half.y, half.z}) * 2 > kMaxBoxTile) {
        ShapeChanged();
        return;
    }
    // Bullet takes the margin off the half extents to get the box's core, so each is held just
    // above it: a margin of 0.04 gives a floor of 0.041, and a block squashed flat keeps a
    // positive core.
    half = {std::max(half.x, margin), std::max(half.y, margin), std::max(half.z, margin)};
    // Same kind of shape: the pair's cached algorithm and its contact points stay valid.
    auto fresh = std::make_unique<btBoxShape>(ToBt(half));
    // The object must point at the new shape before the move below frees the old one.
    s.object->setCollisionShape(fresh.get());
    s.shape = std::move(fresh);
    PhysicsImpl& p = PhysicsImpl::Of(*_physics);
    btTransform pose = p.ColliderWorld(this);
    s.object->setWorldTransform(pose);
    // Refreshes the broadphase bounds at once, so pair finding sees the new size.
    p.world.updateSingleAabb(s.object.get());
    btVector3 mn, mx;
    s.shape->getAabb(pose, mn, mx);
    // Sleeping bodies would not notice that a surface moved away from them or into them. A trigger
    // pushes nothing, so it wakes nobody.
    if (!_trigger) p.WakeAround(mn, mx);
}

void Collider::SetTrigger(bool on) {
    if (_trigger == on) return;
    _trigger = on;
    ShapeChanged();
}

void Collider::SetLayer(int layer) {
    // Clamped before the comparison, so asking for layer 40 while on 31 changes nothing and costs
    // no rebuild.
    layer = std::clamp(layer, 0, 31);
    if (_layer == layer) return;
    _layer = layer;
    ShapeChanged();  // re-entering the world re-filters its pairs
}

void Collider::SetCenter(Vec3 c) {
    _center = c;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    _friction = f;
    if (_state->object) _state->object->setFriction(f);
    // A body has a single friction value, and here only its first solid collider passes a change
    // on to it. On the body's other colliders the new value is just stored.
    if (_state->body && !_state->body->_state->solid.empty() && _state->body->_state->solid.front() == this)
        _state->body->_state->rb->setFriction(f);
}

void Collider::SetBounciness(float b) {
    _bounciness = b;
    if (_state->object) _state->object->setRestitution(b);
    if (_state->body && !_state->body->_state->solid.empty() && _state->body->_state->solid.front() == this)
        _state->body->_state->rb->setRestitution(b);
}

RigidBody* Collider::attachedRigidbody() const {
    // Once placed, the recorded body is the answer. Before that the search starts at the
    // collider's own object and climbs to the nearest body.
    if (_state->placed) return _state->body;
    for (Object* o = object(); o; o = o->parent())
        if (RigidBody* b = o->GetComponent<RigidBody>()) return b;
    return nullptr;
}

Bounds Collider::bounds() const {
    // Builds the shape on demand, so a collider that never entered the world has bounds too.
    if (!_state->shape || _state->shapeDirty) {
        _state->shape = PhysicsImpl::MakeShape(*this, object()->transform.lossyScale());
        _state->shapeDirty = false;
    }
    Vec3 s = object()->transform.lossyScale();
    // The offset is scaled first and then turned with the object: center (0, 1, 0) at scale 2 lies
    // 2 units along the object's own y axis.
    btTransform t = Pose(object()->transform.position(), object()->transform.rotation()) *
                    btTransform(btQuaternion::getIdentity(), ToBt(_center.Scaled(s)));
    btVector3 mn, mx;
    _state->shape->getAabb(t, mn, mx);
    return {FromBt(mn), FromBt(mx)};
}

void BoxCollider::SetSize(Vec3 s) {
    _size = s;
    ShapeChanged();
}
void BoxCollider::Read(FieldReader& r) {
    Collider::Read(r);
    // A flat or inside-out box holds nothing up: bodies fall through it for ever.
    r("size", _size).Require("size", _size.x > 0 && _size.y > 0 && _size.z > 0, "every side must be above 0");
}
ShapeSpec BoxCollider::Shape(Vec3 scale) const {
    Vec3 h = _size.Scaled(scale) * 0.5f;
    ShapeSpec desc;
    desc.kind = ShapeSpec::Kind::Box;
    // A mirrored object has a negative scale, but half extents must stay positive.
    desc.halfExtents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    return desc;
}

void SphereCollider::SetRadius(float r) {
    _radius = r;
    ShapeChanged();
}
void SphereCollider::Read(FieldReader& r) {
    Collider::Read(r);
    r("radius", _radius).Require("radius", _radius > 0, "must be above 0");
}
ShapeSpec SphereCollider::Shape(Vec3 s) const {
    ShapeSpec desc;
    desc.kind = ShapeSpec::Kind::Sphere;
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    desc.radius = std::fabs(_radius) * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
    return desc;
}

void CapsuleCollider::SetRadius(float r) {
    _radius = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    _height = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}
void CapsuleCollider::Read(FieldReader& r) {
    Collider::Read(r);
    r("radius", _radius)("height", _height)("direction", _direction);
    r.Require("radius", _radius > 0, "must be above 0").Require("height", _height >= 0, "must not be negative");
    r.Require("direction", _direction >= 0 && _direction <= 2, "must be 0 (x), 1 (y) or 2 (z)");
    _direction = std::clamp(_direction, 0, 2);
}
ShapeSpec CapsuleCollider::Shape(Vec3 s) const {
    float axisScale = _direction == 0 ? std::fabs(s.x) : _direction == 1 ? std::fabs(s.y) : std::fabs(s.z);
    // The radius follows the larger of the two scales across the axis; the height follows the
    // scale along it.
    float radiusScale = _direction == 0 ? MaxAbs(s.y, s.z) : _direction == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
    ShapeSpec desc;
    desc.kind = ShapeSpec::Kind::Capsule;
    desc.radius = std::fabs(_radius) * radiusScale;
    // Height includes the caps, so both radii come off. Radius 0.5 and height 2 along y at scale
    // (1, 2, 1) leave 4 - 1 = 3; at scale (1, 0.25, 1) the result would be -0.5, so it is held at
    // 0 and the capsule becomes a sphere.
    desc.cylinder = std::max(0.0f, std::fabs(_height) * axisScale - 2 * desc.radius);
    desc.axis = _direction;
    return desc;
}

void PrismCollider::SetPoints(std::vector<Vec2> outline) {
    _points = std::move(outline);
    ShapeChanged();
}
void PrismCollider::SetDepth(float d) {
    _depth = d;
    ShapeChanged();
}
void PrismCollider::Read(FieldReader& r) {
    Collider::Read(r);
    r("points", _points)("depth", _depth).Require("depth", _depth > 0, "must be above 0");
    r.Require("points", _points.size() >= 3 && std::fabs(PolygonArea(_points)) >= 1e-8f,
              "the outline needs at least three points enclosing an area");
}
ShapeSpec PrismCollider::Shape(Vec3 s) const {
    ShapeSpec desc;
    desc.kind = ShapeSpec::Kind::Prism;
    desc.outline.reserve(_points.size());
    // The sign of the scale is kept, so a mirrored object gets a mirrored outline. Depth can drop
    // its sign because the prism is symmetrical about z = 0.
    for (Vec2 p : _points) desc.outline.push_back({p.x * s.x, p.y * s.y});
    desc.halfDepth = std::fabs(_depth * s.z) * 0.5f;
    return desc;
}

std::unique_ptr<btCollisionShape> PhysicsImpl::MakeShape(const Collider& c, Vec3 scale) {
    ShapeSpec desc = c.Shape(scale);
    switch (desc.kind) {
        case ShapeSpec::Kind::Box: return BoxShape(desc.halfExtents);
        case ShapeSpec::Kind::Sphere: return std::make_unique<btSphereShape>(desc.radius);
        case ShapeSpec::Kind::Capsule:
            // Bullet has a separate capsule class for each axis, the plain one running along y,
            // and takes the length without the caps.
            if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(desc.radius, desc.cylinder);
            if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(desc.radius, desc.cylinder);
            return std::make_unique<btCapsuleShape>(desc.radius, desc.cylinder);
        case ShapeSpec::Kind::Prism: break;
    }
    const std::vector<Vec2>& poly = desc.outline;
    float half = desc.halfDepth;
    if (poly.size() < 3 || std::fabs(PolygonArea(poly)) < 1e-8f) {
        Log().warn("PrismCollider on '{}': outline of {} points has no area; using a small box", c.name(),
                   poly.size());
        return std::make_unique<btBoxShape>(btVector3(0.05f, 0.05f, std::max(half, 0.05f)));
    }
    if (IsConvex(poly)) return PrismPiece(poly, half);
    auto compound = std::make_unique<OwningCompound>();
    for (auto& piece : ConvexPieces(poly)) {
        compound->owned.push_back(PrismPiece(piece, half));
        // The pieces are already in the collider's own coordinates, so they need no offset.
        compound->addChildShape(btTransform::getIdentity(), compound->owned.back().get());
    }
    return compound;
}

}  // namespace bx
