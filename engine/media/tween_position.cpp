/*
 * Plays a one-shot move of the object on the engine's shared tweens. Start and the bound
 * PlayForward method both lead to PlayForward, which sets the object at its start, launches the
 * move and leaves _playing set until the completion callback clears it and runs the handlers.
 */
#include "engine/media/tween_position.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace bx {

void TweenPosition::Read(FieldReader& r) {
    r("from", from)("to", to)("duration", duration)("delay", delay)("playOnStart", playOnStart);
    r.Require("duration", duration >= 0, "must be 0 or more");
    r.Enum("ease", ease,
           {{"Linear", Ease::Linear}, {"QuadIn", Ease::QuadIn}, {"QuadOut", Ease::QuadOut},
            {"QuadInOut", Ease::QuadInOut}, {"CubicIn", Ease::CubicIn}, {"CubicOut", Ease::CubicOut},
            {"CubicInOut", Ease::CubicInOut}, {"SineIn", Ease::SineIn}, {"SineOut", Ease::SineOut},
            {"SineInOut", Ease::SineInOut}, {"BackOut", Ease::BackOut}});
    ReadHandlers(r, "onFinished", onFinished);
}

void TweenPosition::OnCreate() { BindMethod("PlayForward", [this] { PlayForward(); }); }

void TweenPosition::Start() {
    if (playOnStart && !_playing) PlayForward();
}

void TweenPosition::PlayForward() {
    Object* o = object();
    engine().tweens.Stop(o);
    // The jump comes before any delay, so the object waits at from.
    o->transform.SetLocalPosition(from);
    _playing = true;
    Ref<TweenPosition> self(this);
    auto finish = [self] {
        TweenPosition* t = self.get();
        if (!t) return;
        // Cleared before the handlers run, so a handler that calls PlayForward again leaves
        // _playing true.
        t->_playing = false;
        InvokeHandlers(*t, t->onFinished);
    };
    TweenRef tween = engine().tweens.MoveLocal(o, to, duration, ease);
    if (delay > 0) tween.SetDelay(delay);
    tween.OnComplete(finish);
}

}  // namespace bx
