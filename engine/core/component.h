#pragma once
// Behaviour lives in components attached to objects. The lifecycle, in the order the engine
// calls it:
//   OnCreate   once, when the component exists and its object is first active in the hierarchy
//              (a template's whole tree is built before any of its components hears OnCreate)
//   OnEnable   each time it becomes enabled and active in the hierarchy (after OnCreate the first time)
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   per fixed step, per frame, late per frame
//   OnDisable  each time it stops being enabled and active, including before OnDestroy
//   OnDestroy  once, when it is removed at the end of the frame it was destroyed in
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace bx {

class Object;
class Transform;
class FieldReader;
struct Contact;
class Collider;

// The argument of a call by name: nothing, an int, a float or a string.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    Object* object() const { return _object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    // Enabled, its object active in the hierarchy and not being destroyed: it receives calls.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyed() const { return _destroyed; }

    // Lifecycle.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks note that the class has none of its own, and the world stops calling them;
    // an override therefore never calls the base one.
    virtual void FixedUpdate() { _noHook |= 1u << 0; }
    virtual void Update() { _noHook |= 1u << 1; }
    virtual void LateUpdate() { _noHook |= 1u << 2; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics notifications, after the fixed step that produced them.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnJointBreak(float /*force*/) {}

    // Fields from a template; absent fields keep their defaults.
    virtual void Read(FieldReader&) {}

    // Routines started by this component; stopped with it, and on its object's deactivation.
    void StartRoutine(Routine routine, const std::string& name = {});
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    // Calls of a method by name after a delay in game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // Methods reachable by name (delayed calls, messages, widget bindings).
    using Method = std::function<void(const MessageArg&)>;
    void BindMethod(const std::string& method, Method fn) { _methods[method] = std::move(fn); }
    void BindMethod(const std::string& method, std::function<void()> fn) {
        _methods[method] = [f = std::move(fn)](const MessageArg&) { f(); };
    }
    bool HasMethod(const std::string& method) const { return _methods.count(method) > 0; }
    // Calls the method if bound; false if not.
    bool CallMethod(const std::string& method, const MessageArg& arg = {});

    // Convenience look-ups on the owning object.
    template <class T>
    T* GetComponent() const;

private:
    friend class Object;
    friend class World;
    void RefreshLive();

    Object* _object = nullptr;
    bool _enabled = true;
    bool _live = false;
    bool _created = false;
    bool _started = false;
    bool _destroyed = false;  // Destroy called: no new calls, removed at the end of the frame
    size_t _slot = 0;         // index in the world's component list
    unsigned _noHook = 0;     // bit h: the class has no hook h (FixedUpdate, Update, LateUpdate)
    size_t _hookSlot[3] = {};  // index in the world's list of hook h
    std::unordered_map<std::string, Method> _methods;
};

}  // namespace bx
