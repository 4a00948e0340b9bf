/*
 * The whole motion is set up once, in OnCreate, as an endless world-space tween between two points
 * fixed at that moment.
 */
#include "game/level/piston2.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace brondix {

void Piston2::OnCreate() {
    bx::Object* parent = object()->parent();
    if (!parent) bx::Log().warn("Piston2 on '{}' has no parent: its far point is unscaled", object()->Path());
    float scaleX = parent ? parent->transform.lossyScale().x : 1.0f;
    bx::Vec3 home = transform().position();
    // The block jumps to the far point and its first leg leads home. With moveTo (4, 0, 0) and a
    // parent scale of -1, it starts 4 units to the left.
    transform().SetPosition(home + moveTo * scaleX);
    object()->world().engine().tweens.Move(object(), home, timemove, bx::Ease::Linear)
        .SetLoop(bx::Loop::PingPong)
        .SetDelay(0.3f);
}

}  // namespace brondix
