/*
 * Turns changes of the enabled flag, the object's activity and its destruction into lifecycle
 * hooks: RefreshLive works out the wanted state and calls a hook only when it differs from the
 * last one. The routine and delayed-call helpers forward to the engine through the owning object,
 * so they need a component that is already attached.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace bx {

Component::~Component() {
    if (_object) _object->world().Unregister(this);
}

Transform& Component::transform() const { return _object->transform; }
const std::string& Component::name() const { return _object->name; }

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    // During building only the flag is stored, so no hook runs on a half-built tree.
    if (_object && !_object->Building()) RefreshLive();
}

void Component::RefreshLive() {
    if (_destroyed || !_object) return;
    if (!_created) {
        if (!_object->activeInHierarchy()) return;
        // Set before the hook, so a SetEnabled call inside OnCreate cannot run OnCreate a second
        // time.
        _created = true;
        OnCreate();
        // OnCreate may have destroyed this component, which must then not hear OnEnable.
        if (_destroyed || !_object) return;
    }
    bool live = _enabled && _object->activeInHierarchy() && !_object->IsDestroyed();
    if (live == _live) return;
    // Also stored ahead of the hooks: a nested refresh then compares against the new state and
    // does not repeat them.
    _live = live;
    if (live) {
        OnEnable();
        if (!_started) _object->world().QueueStart(this);
    } else {
        OnDisable();
    }
}

void Component::StartRoutine(Routine routine, const std::string& name) {
    _object->world().engine().routines.Start(this, std::move(routine), name);
}
void Component::StopRoutine(const std::string& name) { _object->world().engine().routines.StopNamed(this, name); }
void Component::StopAllRoutines() { _object->world().engine().routines.StopAll(this); }

void Component::Invoke(const std::string& method, float delay) {
    _object->world().engine().invokes.Add(this, method, delay, 0);
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    _object->world().engine().invokes.Add(this, method, delay, rate);
}
void Component::CancelInvoke() { _object->world().engine().invokes.Cancel(this); }
void Component::CancelInvoke(const std::string& method) { _object->world().engine().invokes.Cancel(this, method); }
bool Component::IsInvoking(const std::string& method) const {
    return _object->world().engine().invokes.IsInvoking(this, method);
}

bool Component::CallMethod(const std::string& method, const MessageArg& arg) {
    auto it = _methods.find(method);
    if (it == _methods.end()) return false;
    auto fn = it->second;  // the method may rebind itself
    fn(arg);
    return true;
}

}  // namespace bx
