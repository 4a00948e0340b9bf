#pragma once
// Tweens of objects (move, rotate, scale, shake) and of plain values, on game time unless told
// otherwise. A tween belongs to an object; it stops when told or when the object is gone.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace bx {

class Engine;
class Object;

enum class Ease : uint8_t {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    SineIn, SineOut, SineInOut,
    BackOut,
};
// t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

enum class Loop : uint8_t { None, PingPong, Restart };

class Tweens;

// Returned by every tween call: sets the rest of the tween, chained.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweens* owner, uint64_t id) : _owner(owner), _id(id) {}
    TweenRef& SetEase(Ease e);
    TweenRef& SetDelay(float seconds);  // before every leg
    // count legs in all (-1: for ever); a ping-pong there and back is two legs.
    TweenRef& SetLoop(Loop loop, int count = -1);
    TweenRef& SetRealTime(bool on = true);
    TweenRef& OnComplete(std::function<void()> fn);
    uint64_t id() const { return _id; }
    bool alive() const;

private:
    Tweens* _owner = nullptr;
    uint64_t _id = 0;
};

class Tweens {
public:
    static constexpr Ease kDefaultEase = Ease::QuadOut;

    explicit Tweens(Engine& e) : _engine(e) {}

    TweenRef Move(Object* o, Vec3 to, float duration, Ease ease = kDefaultEase);
    TweenRef MoveLocal(Object* o, Vec3 to, float duration, Ease ease = kDefaultEase);
    TweenRef Rotate(Object* o, Vec3 eulerTo, float duration, Ease ease = kDefaultEase);
    TweenRef Scale(Object* o, Vec3 to, float duration, Ease ease = kDefaultEase);
    // Random offsets of up to `amount`, fading out over the duration; the position is restored.
    TweenRef Shake(Object* o, Vec3 amount, float duration);
    // A value from `from` to `to`, fed to `onUpdate` every frame (and the last value at the end).
    TweenRef Value(Object* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                   Ease ease = kDefaultEase);

    void Stop(const Object* o);
    void Stop(uint64_t id);
    bool IsTweening(const Object* o) const;
    size_t count() const { return _entries.size(); }

    void Advance(float gameDelta, float realDelta);

private:
    friend class TweenRef;
    enum class Kind : uint8_t { Move, MoveLocal, Rotate, Scale, Shake, Value };
    struct Entry {
        uint64_t id;
        Kind kind;
        const Object* key;
        Ref<Object> target;
        Vec3 from, to;
        float duration, delay = 0, elapsed = 0;
        Ease ease;
        Loop loop = Loop::None;
        int legsLeft = 1;
        bool forward = true, captured = false, realTime = false, done = false;
        std::function<void(float)> onValue;
        std::function<void()> onComplete;
    };
    TweenRef Add(Entry e);
    Entry* Find(uint64_t id);
    void Apply(Entry& e, float progress);

    Engine& _engine;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    Random _shakeRandom{12345};
};

}  // namespace bx
