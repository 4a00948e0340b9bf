/*
 * Entering the trigger costs a figure's part a fixed damage once, while staying in it applies the
 * force that PushAt computes from the distance.
 */
#include "game/level/wind.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void Wind::Read(bx::FieldReader& r) {
    Props::Read(r);
    r("_force", _force)("_damage", _damage);
}

void Wind::OnCreate() { _collider = bx::Ref<bx::Collider>(GetComponent<bx::Collider>()); }

void Wind::OnTriggerEnter(bx::Collider& other) {
    if (_damage <= 0 || !other.object()) return;
    if (auto* part = other.object()->GetComponent<StickmanPart>()) part->Damage(_damage);
}

bx::Vec3 Wind::PushAt(bx::Vec3 at) const {
    const bx::Collider* c = _collider.get();
    float h = c ? c->bounds().size().y : 0;
    // Covers a missing collider too, and keeps the division below from dividing by zero.
    if (h <= 0) return {};
    float d = bx::Distance(transform().position(), at);
    // The distance counts in every direction, sideways too. At 4 units from a wind 10 high, k is
    // 0.6 and the default push is 270.
    float k = bx::Lerp(1.0f, 0.0f, bx::Clamp01(d / h));
    return {_force.x * k, _force.y * k, 0};
}

void Wind::OnTriggerStay(bx::Collider& other) {
    bx::RigidBody* body = other.attachedRigidbody();
    if (!body || !other.object()) return;
    body->AddForce(PushAt(other.object()->transform.position()), bx::ForceMode::Force);
}

}  // namespace brondix
