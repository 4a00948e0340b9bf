#pragma once
// The push of an explosion: every collider within the radius whose own object carries a body
// pushes that body once with the engine's explosion force (a body with several such colliders is
// pushed once per collider, so a blast throws a many-part object harder).
#include "engine/core/math.h"

namespace bx {
class World;
}

namespace brondix {

// The number of pushes given.
int BlowAround(bx::World& world, bx::Vec3 centre, float force, float radius);

}  // namespace brondix
