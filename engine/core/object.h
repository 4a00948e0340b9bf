#pragma once
// Objects: named nodes in a tree with a transform and components. Destruction is deferred to the
// end of the frame; until then the object still answers but takes no new calls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace bx {

class World;
class Object;

// Position, rotation and scale relative to the parent.
class Transform {
public:
    Vec3 localPosition() const { return _pos; }
    Quat localRotation() const { return _rot; }
    Vec3 localScale() const { return _scale; }
    Vec3 localEulerAngles() const { return _rot.EulerAngles(); }
    void SetLocalPosition(Vec3 p) { _pos = p; }
    void SetLocalRotation(Quat q) { _rot = q.Normalized(); }
    void SetLocalEulerAngles(Vec3 deg) { _rot = Quat::Euler(deg); }
    void SetLocalScale(Vec3 s) { _scale = s; }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    Vec3 forward() const { return TransformDirection({0, 0, 1}); }
    void Translate(Vec3 d) { SetPosition(position() + d); }

    Object* object() const { return _object; }
    Transform* parent() const;

    // The local pose bit for bit, to put back what a passing change replaced (a body drawn
    // between two steps) without rounding or normalising it again.
    struct Held {
        Vec3 position;
        Quat rotation;
    };
    Held Hold() const { return {_pos, _rot}; }
    void PutBack(const Held& h) {
        _pos = h.position;
        _rot = h.rotation;
    }

private:
    friend class Object;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Pose WorldPose() const;

    Object* _object = nullptr;
    Vec3 _pos{};
    Quat _rot{};
    Vec3 _scale{1, 1, 1};
};

class Object : public Tracked {
public:
    Object(World& world, std::string name);
    ~Object() override;

    std::string name;
    Transform transform;

    World& world() const { return *_world; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Runs OnDisable / OnEnable of every component below whose activity changes.
    void SetActive(bool on);
    bool IsDestroyed() const { return _destroyed; }

    Object* parent() const { return _parent; }
    // Moves the object under a new parent (or to the root with nullptr), keeping its world pose
    // unless keepWorld is false.
    void SetParent(Object* parent, bool keepWorld = true);
    size_t childCount() const { return _children.size(); }
    Object* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // A direct child by name, or a path of names separated by '/'.
    Object* Find(std::string_view path) const;
    // Depth-first search of the subtree (this object included) by name.
    Object* FindDeep(std::string_view name);
    bool IsChildOf(const Object* ancestor) const;
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    void AddComponent(std::unique_ptr<Component> c) { Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        // Components destroyed this frame still answer until they are removed.
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Sends a call by name to every component of this object that binds it; false if none did.
    bool SendMessage(const std::string& method, const MessageArg& arg = {});

private:
    friend class World;
    friend class Component;
    friend class Transform;

    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void MarkBuilding(bool on);
    bool Building() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }

    World* _world;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _building = false;  // part of a template still being built: no lifecycle calls yet
};

template <class T>
T* Component::GetComponent() const {
    return _object ? _object->GetComponent<T>() : nullptr;
}

}  // namespace bx
