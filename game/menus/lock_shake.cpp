/*
 * A single delayed tween swings the icon, and stopping it also undoes the angle it had reached.
 * The caller does the repeating.
 */
#include "game/menus/lock_shake.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace brondix {

namespace {

constexpr float kShakeDelay = 0.25f;
// Delay and swing together must match kLockShakeEvery in the header, 0.25 + 0.5 = 0.75.
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeDegrees = 40.f;

}  // namespace

void ShakeLockOnce(bx::Object* icon) {
    if (!icon || !bx::Engine::HasCurrent()) return;
    bx::Ref<bx::Object> target(icon);
    // Three turns to and fro that die away.
    bx::engine()
        .tweens
        .Value(
            icon, 0, 1, kShakeSeconds,
            [target](float t) {
                // The sine runs through three full periods and is 0 at both ends. Its first peak,
                // near t = 1/12, is about 40 * 11/12 = 36.7 degrees.
                if (bx::Object* o = target.get())
                    o->transform.SetLocalEulerAngles({0, 0, kShakeDegrees * (1 - t) * std::sin(t * 6.f * 3.14159265f)});
            },
            bx::Ease::Linear)
        .SetDelay(kShakeDelay);
}

void StopLockShake(bx::Object* icon) {
    if (!icon) return;
    if (bx::Engine::HasCurrent()) bx::engine().tweens.Stop(icon);
    icon->transform.SetLocalEulerAngles({0, 0, 0});
}

}  // namespace brondix
