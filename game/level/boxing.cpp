#include "game/level/boxing.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void Boxing::OnEnable() {
    _canPush = true;
    transform().SetLocalPosition({-3.2f, 0, 0});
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
    bx::Vec3 to = transform().position() - bx::Vec3{3.8f, 0, 0};
    object()->world().engine().tweens.Move(object(), to, 0.5f, bx::Ease::ExpoOut);
}

}  // namespace brondix
