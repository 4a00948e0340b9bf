/*
 * Runs game code later: coroutines parked at a wait, method calls due at a game time, and messages
 * queued for objects. Routines and delayed calls keep the owner's raw pointer for matching and a
 * Ref for telling whether it is still there. Stopping or cancelling only marks an entry; removal
 * waits until no loop or running routine depends on its index. Routine waits and delayed calls
 * also record the frame they began in, which keeps them from firing in that same frame.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace bx {

// ---- routines ----

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double amount) {
    Time& t = Engine::Current().time;
    p.wait = kind;
    p.sinceFrame = t.frameCount;
    // The deadline is absolute on the chosen clock: WaitSeconds(0.5) at time 2.0 stores 2.5.
    // Frame, fixed-step and predicate waits do not read it.
    p.until = kind == WaitKind::Real ? t.unscaledTime + amount : t.time + amount;
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows to recover the exception's type. After this returns the coroutine reaches its
        // final suspend, so ResumeEntry finds it done and marks the entry stopped.
        throw;
    } catch (const std::exception& e) {
        Log().error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log().error("routine stopped by an unknown exception");
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::Start(Component* owner, Routine routine, const std::string& name) {
    // On refusal the Routine parameter still owns its coroutine and destroys it; the initial
    // suspend means none of the body has run.
    if (!owner || !owner->object() || !owner->object()->activeInHierarchy() || owner->IsDestroyed()) {
        Log().warn("routine \"{}\" not started: its object is inactive or destroyed", name);
        return;
    }
    Entry e{routine.Release(), owner, Ref<Component>(owner), name};
    _entries.push_back(std::move(e));
    ResumeEntry(_entries.size() - 1);  // runs at once up to its first wait
    Sweep();
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
    // A routine may stop itself this way. It keeps running to its next wait, and its frame is
    // destroyed by a later Sweep.
    for (auto& e : _entries)
        if (e.owner == owner && e.name == name) e.stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : _entries)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

size_t RoutineScheduler::CountFor(const Component* owner) const {
    return size_t(std::count_if(_entries.begin(), _entries.end(),
                                [&](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

size_t RoutineScheduler::count() const {
    return size_t(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const Entry& e, bool fixedStep) const {
    const auto& p = e.handle.promise();
    const Time& t = _engine.time;
    // There is no frame test here, so a routine can advance once per fixed step even when several
    // steps fall within one frame.
    if (fixedStep) return p.wait == WaitKind::FixedStep;
    switch (p.wait) {
        case WaitKind::FixedStep: return false;
        // The 1e-9 slack absorbs rounding in accumulated time, which could otherwise delay the
        // resume by a frame.
        case WaitKind::Scaled: return t.frameCount > p.sinceFrame && t.time >= p.until - 1e-9;
        case WaitKind::Real: return t.frameCount > p.sinceFrame && t.unscaledTime >= p.until - 1e-9;
        // The frame test comes first, so the predicate is not called in the frame the wait began.
        // An empty predicate counts as true.
        case WaitKind::Until: return t.frameCount > p.sinceFrame && (!p.predicate || p.predicate());
        default: return t.frameCount > p.sinceFrame;
    }
}

void RoutineScheduler::ResumeEntry(size_t index) {
    // The entry vector may grow while the routine runs, so re-index after resuming.
    Routine::Handle h = _entries[index].handle;
    // Keeps the resume passes from re-entering this routine while it is on the stack.
    _entries[index].running = true;
    // Sweep erases nothing while the depth is above zero, so index stays valid even if the routine
    // starts or stops others.
    ++_depth;
    // Clears the finished wait; the next co_await records its own during resume.
    h.promise().wait = WaitKind::None;
    h.resume();
    --_depth;
    Entry& e = _entries[index];
    e.running = false;
    if (h.done() || !e.ownerRef) e.stopped = true;
}

// Handles are raw, so an entry's frame must be destroyed here, before the entry is dropped.
// Entries moved down by remove_if leave copies behind that destroy nothing.
void RoutineScheduler::Sweep() {
    if (_depth > 0) return;
    auto it = std::remove_if(_entries.begin(), _entries.end(), [](Entry& e) {
        if (!e.stopped || e.running) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    _entries.erase(it, _entries.end());
}

void RoutineScheduler::ResumeFrame() {
    // The count is fixed up front: routines started during this pass have already run to their
    // first wait in Start.
    for (size_t i = 0, n = _entries.size(); i < n; ++i) {
        Entry& e = _entries[i];
        if (e.stopped || e.running) continue;
        if (!e.ownerRef) {
            e.stopped = true;
            continue;
        }
        if (Ready(e, false)) ResumeEntry(i);
    }
    Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    for (size_t i = 0, n = _entries.size(); i < n; ++i) {
        Entry& e = _entries[i];
        // Entries whose owner is gone are only skipped here; ResumeFrame marks them stopped.
        if (e.stopped || e.running || !e.ownerRef) continue;
        if (Ready(e, true)) ResumeEntry(i);
    }
    Sweep();
}

// ---- delayed calls ----

void InvokeScheduler::Add(Component* owner, const std::string& method, float delay, float rate) {
    const Time& t = _engine.time;
    // A negative delay counts as zero. At time 3, a delay of 1 and a rate of 2 give calls due at
    // 4, 6 and 8.
    _entries.push_back({owner, Ref<Component>(owner), method, t.time + std::max(0.0f, delay), rate, t.frameCount});
}

void InvokeScheduler::Cancel(const Component* owner) {
    // Marks only, because a method called from Run may cancel, and erasing would shift the entries
    // under its loop.
    for (auto& e : _entries)
        if (e.owner == owner) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& method) {
    for (auto& e : _entries)
        if (e.owner == owner && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& method) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner && e.method == method && e.ownerRef;
    });
}

void InvokeScheduler::Run() {
    const Time& t = _engine.time;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].cancelled || t.frameCount <= _entries[i].sinceFrame || t.time < _entries[i].due - 1e-9)
            continue;
        Component* c = _entries[i].ownerRef.get();
        if (!c) {
            _entries[i].cancelled = true;
            continue;
        }
        // Copied because the called method may add entries and reallocate the vector.
        std::string method = _entries[i].method;
        // Advances from the old due time, not from now, so repeats do not drift. Each pass makes
        // at most one call per entry: a call due at 4 with rate 2, first run at 9, catches up over
        // three frames. Updating before the call also means a one-shot method no longer counts
        // itself as pending.
        if (_entries[i].rate > 0) _entries[i].due += _entries[i].rate;
        else _entries[i].cancelled = true;
        if (!c->CallMethod(method)) {
            Log().warn("delayed call \"{}\" on \"{}\" dropped: no such method", method, c->name());
            _entries[i].cancelled = true;
        }
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.cancelled; }),
                   _entries.end());
}

// ---- messages ----

void MessageQueue::Post(const std::string& objectName, const std::string& method, MessageArg arg,
                        Delivered delivered) {
    _queue.push_back({objectName, {}, false, method, std::move(arg), std::move(delivered), _engine.world.sceneSerial()});
}

void MessageQueue::Post(Object* target, const std::string& method, MessageArg arg, Delivered delivered) {
    // A null target leaves an empty Ref, which Deliver logs and drops.
    _queue.push_back({target ? target->name : std::string{}, Ref<Object>(target), true, method, std::move(arg),
                      std::move(delivered), _engine.world.sceneSerial()});
}

void MessageQueue::Deliver() {
    // Messages posted by the handlers below land in the fresh queue and wait for the next Deliver.
    auto batch = std::move(_queue);
    _queue.clear();
    for (auto& m : batch) {
        Object* o = m.byRef ? m.target.get() : _engine.world.Find(m.objectName);
        if (!o || o->IsDestroyed()) {
            Log().warn("message \"{}\" for \"{}\" ignored: the object is gone", m.method, m.objectName);
            continue;
        }
        // A name can match a different object after a scene change, so a message posted under
        // serial 4 and delivered under 5 passes only if the object's root is kept. Messages by
        // reference need no such test, since the Ref identifies the exact object.
        if (!m.byRef && m.sceneSerial != _engine.world.sceneSerial()) {
            const Object* root = o;
            while (root->parent()) root = root->parent();
            if (!_engine.world.IsKept(root)) {
                Log().warn("message \"{}\" for \"{}\" ignored: it was sent to the scene before \"{}\"", m.method,
                           m.objectName, _engine.world.sceneName());
                continue;
            }
        }
        // The delivered callback runs only when some component handled the call; a dropped message
        // never reports back to its sender.
        if (!o->SendMessage(m.method, m.arg))
            Log().warn("message \"{}\" for \"{}\" ignored: no receiver", m.method, m.objectName);
        else if (m.delivered)
            m.delivered();
    }
}

}  // namespace bx
