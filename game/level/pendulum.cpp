#include "game/level/pendulum.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace brondix {

void Pendulum::OnCreate() {
    transform().SetLocalEulerAngles({0, 0, -zAmount});
    float from = bx::WrapAngle(transform().rotation().AngleZ());
    float to = from + bx::WrapAngle(TargetAngle() - from);
    bx::Object* self = object();
    // The swing turns the object in world space: a tween of the angle, applied as a world turn.
    self->world().engine().tweens.Value(
            self, from, to, Time, [self](float z) { self->transform.SetRotation(bx::Quat::Euler(0, 0, z)); },
            bx::Ease::QuadInOut)
        .SetLoop(bx::Loop::PingPong);
}

float Swinger::TargetAngle() const {
    const bx::Object* parent = object()->parent();
    if (!parent) {
        bx::Log().warn("Swinger on '{}' has no parent: it swings like a pendulum", object()->Path());
        return zAmount;
    }
    return zAmount + parent->transform.localRotation().AngleZ();
}

}  // namespace brondix
