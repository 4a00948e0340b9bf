/*
 * Moves, turns, scales and shakes objects, or feeds a number to a callback, over time. Each call
 * adds an entry to a list and hands back a small handle that finds the entry by id, so options can
 * be chained on afterwards. Advance steps the whole list: it waits out the delay, captures the
 * starting value, applies the eased progress and ends or restarts the entry. Stopping and
 * finishing merely mark an entry as done; Advance removes the marked ones after its loop.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace bx {

// Every curve runs from 0 to 1, up to rounding, but BackOut goes past 1 on the way: at t = 0.5 it
// gives about 1.09.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::CubicIn: return t * t * t;
        case Ease::CubicOut: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        // The plain formula gives about 0.001 at t = 0, so that end is pinned to avoid a small
        // jump at the start.
        case Ease::ExpoIn: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::ExpoOut: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::ExpoInOut:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
        case Ease::SineOut: return std::sin(t * kPi / 2);
        case Ease::SineInOut: return 0.5f * (1 - std::cos(kPi * t));
        case Ease::BackOut: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// Like the other setters, does nothing once the tween is done. The entry is looked up by id each
// time because growth of the list moves entries.
TweenRef& TweenRef::SetEase(Ease e) {
    if (auto* x = _owner ? _owner->Find(_id) : nullptr) x->ease = e;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* x = _owner ? _owner->Find(_id) : nullptr) x->delay = std::max(0.0f, seconds);
    return *this;
}
TweenRef& TweenRef::SetLoop(Loop loop, int count) {
    if (auto* x = _owner ? _owner->Find(_id) : nullptr) {
        x->loop = loop;
        // Counts legs, not round trips: PingPong with 2 goes there and back. A negative count
        // never reaches 0 in Advance, so the tween repeats until it is stopped or its object is
        // gone.
        x->legsLeft = loop == Loop::None ? 1 : count;
    }
    return *this;
}
TweenRef& TweenRef::SetRealTime(bool on) {
    if (auto* x = _owner ? _owner->Find(_id) : nullptr) x->realTime = on;
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (auto* x = _owner ? _owner->Find(_id) : nullptr) x->onComplete = std::move(fn);
    return *this;
}
bool TweenRef::alive() const { return _owner && _owner->Find(_id); }

TweenRef Tweens::Add(Entry e) {
    e.id = _nextId++;
    _entries.push_back(std::move(e));
    return TweenRef(this, _entries.back().id);
}

Tweens::Entry* Tweens::Find(uint64_t id) {
    for (auto& e : _entries)
        if (e.id == id && !e.done) return &e;
    return nullptr;
}


TweenRef Tweens::Move(Object* o, Vec3 to, float duration, Ease ease) {
    return Add({0, Kind::Move, o, Ref<Object>(o), {}, to, duration, 0, 0, ease});
}
TweenRef Tweens::MoveLocal(Object* o, Vec3 to, float duration, Ease ease) {
    return Add({0, Kind::MoveLocal, o, Ref<Object>(o), {}, to, duration, 0, 0, ease});
}
TweenRef Tweens::Rotate(Object* o, Vec3 eulerTo, float duration, Ease ease) {
    return Add({0, Kind::Rotate, o, Ref<Object>(o), {}, eulerTo, duration, 0, 0, ease});
}
TweenRef Tweens::Scale(Object* o, Vec3 to, float duration, Ease ease) {
    return Add({0, Kind::Scale, o, Ref<Object>(o), {}, to, duration, 0, 0, ease});
}
TweenRef Tweens::Shake(Object* o, Vec3 amount, float duration) {
    return Add({0, Kind::Shake, o, Ref<Object>(o), {}, amount, duration, 0, 0, Ease::Linear});
}
TweenRef Tweens::Value(Object* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                       Ease ease) {
    Entry e{0, Kind::Value, owner, Ref<Object>(owner), {from, 0, 0}, {to, 0, 0}, duration, 0, 0, ease};
    e.captured = true;
    e.onValue = std::move(onUpdate);
    return Add(std::move(e));
}

// Ends the object's tweens without calling onComplete. Entries are only marked, so the list keeps
// its shape if a callback calls this during Advance.
void Tweens::Stop(const Object* o) {
    for (auto& e : _entries)
        if (e.key == o) e.done = true;
}

void Tweens::Stop(uint64_t id) {
    if (auto* e = Find(id)) e->done = true;
}

bool Tweens::IsTweening(const Object* o) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return !e.done && e.key == o; });
}

void Tweens::Apply(Entry& e, float p) {
    Object* o = e.target.get();
    if (!o) return;
    float k = Evaluate(e.ease, p);
    switch (e.kind) {
        case Kind::Move: o->transform.SetPosition(Lerp(e.from, e.to, k)); break;
        case Kind::MoveLocal: o->transform.SetLocalPosition(Lerp(e.from, e.to, k)); break;
        case Kind::Rotate: {
            Vec3 d = e.to - e.from;
            // Goes the short way round: from 350 to 10 the difference is -340, wrapped to 20, so
            // the angle climbs to 370.
            Vec3 shortest{WrapAngle(d.x), WrapAngle(d.y), WrapAngle(d.z)};
            o->transform.SetLocalEulerAngles(e.from + shortest * k);
            break;
        }
        case Kind::Scale: o->transform.SetLocalScale(Lerp(e.from, e.to, k)); break;
        case Kind::Shake: {
            // For a shake, e.to holds the largest offset per axis, not a goal. At p = 0.5 an
            // amount of 0.2 gives offsets within 0.1, and at p = 1 the start position is put back
            // exactly.
            float fade = 1 - p;
            Vec3 off{e.to.x * _shakeRandom.Range(-1.0f, 1.0f), e.to.y * _shakeRandom.Range(-1.0f, 1.0f),
                     e.to.z * _shakeRandom.Range(-1.0f, 1.0f)};
            o->transform.SetLocalPosition(p >= 1 ? e.from : e.from + off * fade);
            break;
        }
        case Kind::Value:
            if (e.onValue) e.onValue(Lerp(e.from.x, e.to.x, k));
            break;
    }
}

void Tweens::Advance(float gameDelta, float realDelta) {
    // Goes by index and reads the size each time, since a completion callback may add entries;
    // those are advanced within this same pass.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* e = &_entries[i];
        if (e->done) continue;
        if (!e->target && e->kind != Kind::Value) {
            e->done = true;
            continue;
        }
        if (e->kind == Kind::Value && e->key && !e->target) {
            e->done = true;  // its owner is gone
            continue;
        }
        float dt = e->realTime ? realDelta : gameDelta;
        e->elapsed += dt;
        if (e->elapsed < e->delay) continue;
        // Captured when the delay is over, not when the tween was made, so it starts from wherever
        // the object is by then.
        if (!e->captured) {
            Object* o = e->target.get();
            switch (e->kind) {
                case Kind::Move: e->from = o->transform.position(); break;
                case Kind::MoveLocal: e->from = o->transform.localPosition(); break;
                case Kind::Rotate: e->from = o->transform.localEulerAngles(); break;
                case Kind::Scale: e->from = o->transform.localScale(); break;
                case Kind::Shake: e->from = o->transform.localPosition(); break;
                case Kind::Value: break;
            }
            e->captured = true;
        }
        // The elapsed time includes the delay: with delay 0.5, duration 2 and elapsed 1.5, run is
        // 1 and p is 0.5. A duration of 0 gives p = 1 at once.
        float run = e->elapsed - e->delay;
        float p = e->duration > 0 ? std::min(1.0f, run / e->duration) : 1.0f;
        Apply(*e, e->forward ? p : 1 - p);
        if (p < 1) continue;
        if (e->legsLeft > 0) --e->legsLeft;
        if (e->loop != Loop::None && e->legsLeft != 0) {
            // Carries the overrun into the next leg: a duration of 1 passed at 1.05 leaves 0.05,
            // so loops do not drift.
            float over = run - e->duration;
            e->elapsed = std::max(0.0f, over);
            if (e->loop == Loop::PingPong) e->forward = !e->forward;
            continue;
        }
        e->done = true;
        if (e->onComplete) {
            // Moved out first, because an added tween can make the list reallocate and destroy the
            // function while it runs.
            auto fn = std::move(e->onComplete);
            fn();  // may add tweens: e is not used after this
        }
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.done; }),
                   _entries.end());
}

}  // namespace bx
