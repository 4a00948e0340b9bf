/*
 * Asks the engine's physics for the colliders in a sphere and shoves the body found on each
 * collider's own object, counting the shoves; an engine without physics gives 0.
 */
#include "game/level/blast.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace brondix {

int BlowAround(bx::World& world, bx::Vec3 centre, float force, float radius) {
    bx::Physics* physics = bx::Physics::Of(world.engine());
    if (!physics) return 0;
    int pushes = 0;
    for (bx::Collider* c : physics->OverlapSphere(centre, radius)) {
        auto* body = c->object()->GetComponent<bx::RigidBody>();
        if (!body) continue;
        body->AddExplosionForce(force, centre, radius);
        ++pushes;
    }
    return pushes;
}

}  // namespace brondix
