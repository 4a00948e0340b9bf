/*
 * Answers a contact by swapping the ball's vertical speed for a fixed upward impulse.
 */
#include "game/level/fit_ball_bouncy.h"

#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void FitBallBouncy::OnContactBegin(const bx::Contact& contact) {
    if (contact.otherObject && contact.otherObject->GetComponent<StickmanPart>()) return;
    bx::RigidBody* own = GetComponent<bx::RigidBody>();
    if (!own) return;
    // Clearing the fall first makes the leap independent of how fast the ball came down.
    own->SetVelocity({own->velocity().x, 0, 0});
    own->AddForce({0, _bounceForce, 0}, bx::ForceMode::Impulse);
}

}  // namespace brondix
