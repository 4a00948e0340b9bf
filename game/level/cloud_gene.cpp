/*
 * Scatters the children around a point in the parent's own space, drawing x and then y for each
 * from the engine's shared random source.
 */
#include "game/level/cloud_gene.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace brondix {

void CloudGene::RePosition(bx::Vec3 pos, bx::Vec2 bound) {
    bx::Random& random = object()->world().engine().random;
    for (size_t i = 0; i < object()->childCount(); ++i) {
        float u = random.Range(-bound.x, bound.x);
        float v = random.Range(-bound.y, bound.y);
        object()->Child(i)->transform.SetLocalPosition({pos.x + u, pos.y + v, 0});
    }
}

}  // namespace brondix
