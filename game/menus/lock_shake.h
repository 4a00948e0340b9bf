#pragma once
// The swing of a tile's lock while the player can afford it: about the axis facing the viewer, up
// to 40° and dying away, after a short rest. The tiles repeat it for as long as they shake.
namespace bx {
class Object;
}

namespace brondix {

// Seconds from the start of one swing to the start of the next: the rest and the swing.
inline constexpr float kLockShakeEvery = 0.75f;

// One swing of `icon` (a tween of its own, replaced by the next); nothing without an engine.
void ShakeLockOnce(bx::Object* icon);

// Stops a swing under way and sets the icon straight.
void StopLockShake(bx::Object* icon);

}  // namespace brondix
