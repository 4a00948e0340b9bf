#pragma once
// Colour and alpha tweens of anything drawn with a `color` (Label, Image, Widget,
// SpriteRenderer, WorldText), on the engine's tweens: they run on game time unless set to real
// time, belong to the component's object, and stop when it is gone. The start colour is taken
// when the call is made. Position and scale tweens are the engine's own Move/MoveLocal/Scale on
// the object (a widget's local position is in canvas pixels).
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"

namespace bx {

template <class T>
TweenRef TweenColor(T* target, Color to, float duration, Ease ease = Tweens::kDefaultEase) {
    Ref<T> ref(target);
    Color from = target->color;
    return engine().tweens.Value(target->object(), 0, 1, duration,
                                 [ref, from, to](float t) {
                                     if (T* c = ref.get()) c->color = Lerp(from, to, t);
                                 },
                                 ease);
}

template <class T>
TweenRef TweenAlpha(T* target, float to, float duration, Ease ease = Tweens::kDefaultEase) {
    Ref<T> ref(target);
    return engine().tweens.Value(target->object(), target->color.a, to, duration,
                                 [ref](float a) {
                                     if (T* c = ref.get()) c->color.a = a;
                                 },
                                 ease);
}

}  // namespace bx
