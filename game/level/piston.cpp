/*
 * A looping tween squashes the block's height while FixedUpdate passes the changing scale on to
 * the colliders. OnCreate must record the full scale first, because each activation starts again
 * from it.
 */
#include "game/level/piston.h"

#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace brondix {

void Piston::OnCreate() {
    localSclFirst = transform().localScale();
    _shapedScale = localSclFirst;
}

void Piston::OnEnable() {
    // OnDisable can stop the tween in mid-leg, so the full height is restored before a new one
    // starts.
    transform().SetLocalScale(localSclFirst);
    bx::Vec3 flat{localSclFirst.x, 0, localSclFirst.z};
    object()->world().engine().tweens.Scale(object(), flat, Time, bx::Ease::QuadInOut)
        .SetLoop(bx::Loop::PingPong)
        .SetDelay(Delay);
}

void Piston::OnDisable() { object()->world().engine().tweens.Stop(object()); }

void Piston::FixedUpdate() {
    bx::Vec3 s = transform().localScale();
    // While the block pauses between legs its scale is unchanged and the colliders are left alone.
    if (s == _shapedScale) return;
    _shapedScale = s;
    for (bx::Collider* c : object()->GetComponentsInChildren<bx::Collider>()) c->RefreshScale();
}

}  // namespace brondix
