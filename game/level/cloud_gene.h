#pragma once
// A layer of background clouds, its children the cloud sprites, scattered anew at every
// preparation over the level's cloud area.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace brondix {

class CloudGene : public bx::Component {
public:
    // Each child to (pos.x + u, pos.y + v, 0), u in [-bound.x, bound.x], v in [-bound.y, bound.y].
    void RePosition(bx::Vec3 pos, bx::Vec2 bound);
};

}  // namespace brondix
