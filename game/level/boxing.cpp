#include "game/level/boxing.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void Boxing::OnEnable() {
    _canPush = true;
    SetPassing(false);
    transform().SetLocalPosition({-3.2f, 0, 0});
}

void Boxing::SetPassing(bool on) {
    _passing = on;
    for (bx::Collider* c : object()->GetComponents<bx::Collider>()) c->SetTrigger(on);
}

void Boxing::FixedUpdate() {
    if (!_passing || object()->world().engine().tweens.IsTweening(object())) return;
    bx::Physics* physics = bx::Physics::Of(object()->world().engine());
    if (!physics) return;
    // Solid again only once the way is clear: turning solid inside a body would fling it out.
    for (bx::Collider* c : object()->GetComponents<bx::Collider>()) {
        bx::Bounds b = c->bounds();
        for (bx::Collider* other : physics->OverlapSphere(b.center(), b.extents().Length())) {
            bx::RigidBody* body = other->attachedRigidbody();
            if (other->object() != object() && body && !body->isKinematic() && !other->isTrigger()) return;
        }
    }
    SetPassing(false);
}

void Boxing::OnContactBegin(const bx::Contact& contact) {
    if (!_canPush || !contact.otherObject) return;
    StickmanPart* part = contact.otherObject->GetComponent<StickmanPart>();
    if (!part) return;
    bx::Log().debug("force");
    _canPush = false;
    // A one-step shove: as an instant impulse of this size a segment of about a kilogram would
    // leave at hundreds of metres a second, straight through the scenery.
    if (bx::RigidBody* body = part->RigidBody())
        body->AddForce(transform().right() * (-1.0f * _pushForce), bx::ForceMode::Force);
    // Its slide runs along the arm, often after the punched body at first ten times its speed: a
    // solid glove would catch the body again and fling it, so it slides through.
    SetPassing(true);
    bx::Vec3 to = transform().position() - bx::Vec3{3.8f, 0, 0};
    object()->world().engine().tweens.Move(object(), to, 0.5f, bx::Ease::ExpoOut);
}

}  // namespace brondix
