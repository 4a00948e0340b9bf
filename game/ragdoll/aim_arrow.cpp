/*
 * Turns this object about the z axis so that it points away from its tail.
 */
#include "game/ragdoll/aim_arrow.h"

#include <cmath>

namespace brondix {

void AimArrow::LateUpdate() {
    bx::Object* t = tail.get();
    if (!t) return;
    bx::Vec3 d = transform().position() - t->transform.position();
    // Closer than 0.0001 the direction is meaningless, so the last rotation stays.
    if (d.x * d.x + d.y * d.y < 1e-8f) return;
    transform().SetRotation(bx::Quat::AxisAngle({0, 0, 1}, std::atan2(d.y, d.x) * bx::kRad2Deg));
}

}  // namespace brondix
