/*
 * Implements the object tree and the transforms that hang on it. A transform stores only its local
 * pose; world values are worked out through the parent chain on each request, so moving a parent
 * needs no update below it. Objects own their children and components, and the world owns the
 * roots, so reparenting is a transfer of ownership. Activity flows downwards through
 * RefreshActive, which also has components recheck whether they are live. While an object is
 * marked as building, its flags still change but those component calls are held back.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace bx {

// ---- Transform ----

Transform* Transform::parent() const {
    Object* p = _object ? _object->parent() : nullptr;
    return p ? &p->transform : nullptr;
}

// The parent chain walked once for position, rotation and scale together, with the same
// arithmetic as each alone.
Transform::Pose Transform::WorldPose() const {
    Transform* p = parent();
    if (!p) return {_pos, _rot, _scale};
    Pose w = p->WorldPose();
    // Scale, then rotate, then translate. Under a parent at (10, 0, 0) with scale 2, turned 90
    // degrees about z, local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
    return {w.position + w.rotation * _pos.Scaled(w.scale), w.rotation * _rot, w.scale.Scaled(_scale)};
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(_pos) : _pos;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _rot : _rot;
}

// Multiplies scales axis by axis and ignores rotations between levels, so it cannot express the
// skew of a non-uniform scale above a turned child.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale().Scaled(_scale) : _scale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Pose w = WorldPose();
    return w.position + w.rotation * local.Scaled(w.scale);
}

// Undoes TransformPoint in reverse order: translation, rotation, scale. An axis whose world scale
// is about zero has no inverse and yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Pose w = WorldPose();
    Vec3 s = w.scale;
    Vec3 v = w.rotation.Inverse() * (world - w.position);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    _pos = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // World rotation is parent * local, so local is inverse(parent) * world. Normalising stops
    // rounding from building up and keeps the conjugate usable as an inverse.
    _rot = (p ? p->rotation().Inverse() * world : world).Normalized();
}

// ---- Object ----

Object::Object(World& world, std::string n) : name(std::move(n)), _world(&world) { transform._object = this; }

Object::~Object() {
    // Children first, then components; the world has already run their handlers.
    _children.clear();
    _components.clear();
}

// Under an inactive parent this only records the object's own flag; the effective state follows
// when the parent becomes active.
void Object::SetActive(bool on) {
    if (_activeSelf == on) return;
    _activeSelf = on;
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void Object::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // Descendants depend on this object only through this value, so an unchanged result ends the
    // walk here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (_building) {
        for (auto& ch : _children) ch->RefreshActive(now);
        return;
    }
    if (!now) {
        // Routines end with the activity of their object.
        for (auto& c : _components) _world->engine().routines.StopAll(c.get());
    }
    // Handlers run from here may add components or children and reallocate these vectors, so both
    // loops use an index and read the size again.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLive();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive(now);
}

bool Object::Building() const { return _building; }

void Object::MarkBuilding(bool on) {
    _building = on;
    for (auto& ch : _children) ch->MarkBuilding(on);
}

// The owner link and the storage are in place before Register and RefreshLive, so both see a
// component that already belongs to its object.
void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_object = this;
    _components.push_back(std::move(c));
    _world->Register(raw);
    if (!_building) raw->RefreshLive();
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // World values depend on the current parent, so they must be read before the links change.
    Vec3 wp = transform.position();
    Quat wr = transform.rotation();
    Vec3 ws = transform.lossyScale();

    // Holds ownership between the two lists; erasing the old slot without moving the pointer out
    // first would destroy this object.
    std::unique_ptr<Object> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        _world->RemoveRoot(this, self);
    }
    _parent = parent;
    if (parent) parent->_children.push_back(std::move(self));
    else _world->_roots.push_back(std::move(self));

    if (keepWorld) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        // Local scale is world scale over parent scale: 6 under a parent of 3 becomes 2. Where the
        // parent's scale is about zero, the world value is kept as it is.
        Vec3 ps = parent ? parent->transform.lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform._scale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes after the pose is settled, so enable and disable handlers see the final position.
    if (!_building) RefreshActive(parent ? parent->_activeInHierarchy : true);
}

size_t Object::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _world->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Object::SetSiblingIndex(size_t index) {
    auto& list = _parent ? _parent->_children : _world->_roots;
    size_t from = SiblingIndex();
    // The index counts positions after removal and is capped at the last slot: moving A to 1 in A,
    // B, C gives B, A, C.
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + long(from));
    list.insert(list.begin() + long(index), std::move(self));
}

// Takes the first child that matches at each level and never backtracks: with two children named
// "a", "a/b" fails if only the second has a "b". An empty path gives null.
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->name == head) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::FindDeep(std::string_view n) {
    if (name == n) return this;
    for (auto& ch : _children)
        if (auto* f = ch->FindDeep(n)) return f;
    return nullptr;
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* p = _parent; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + name : name; }

bool Object::SendMessage(const std::string& method, const MessageArg& arg) {
    bool any = false;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        // The call stands left of the || so that an earlier success does not skip later
        // components.
        any = c->CallMethod(method, arg) || any;
    }
    return any;
}

}  // namespace bx
