/*
 * Runs a conveyor in which the moving belt pieces and wheels are separate from the push on bodies.
 * Update shifts the pieces, FixedUpdate turns the wheels, and the contact handlers hurt ragdoll
 * segments and apply the force. The sign of side reverses all three motions together.
 */
#include "game/level/bang_chuyen.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/level/turn.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void BangChuyen::Read(bx::FieldReader& r) {
    r("side", side)("_force", _force)("_damage", _damage)("xoaySpeed", xoaySpeed);
    r("banhrang1", banhrang1)("banhrang2", banhrang2)("belt", belt)("beltLength", beltLength);
    r("wheelRadius", wheelRadius);
}

void BangChuyen::Update() {
    bx::Object* run = belt.get();
    // A length of 0 or less must stop here, or the wrapping loops below might never end.
    if (!run || beltLength <= 0) return;
    // Degrees per second become distance along the rim: with side 1, speed 180 and radius 0.5 a
    // piece moves about 1.57 units per second.
    float dx = float(side) * xoaySpeed * bx::kDeg2Rad * wheelRadius * object()->world().engine().time.deltaTime;
    // Pieces wrap around the belt's middle: with a length of 10, one pushed to 5.2 comes back at
    // -4.8.
    const float half = beltLength * 0.5f;
    for (size_t i = 0; i < run->childCount(); ++i) {
        bx::Transform& t = run->Child(i)->transform;
        bx::Vec3 p = t.localPosition();
        p.x += dx;
        while (p.x > half) p.x -= beltLength;
        while (p.x < -half) p.x += beltLength;
        t.SetLocalPosition(p);
    }
}

void BangChuyen::FixedUpdate() {
    float step = object()->world().engine().time.fixedDeltaTime;
    float turn = -(float(side) * xoaySpeed * step);
    for (auto* wheel : {banhrang1.get(), banhrang2.get()})
        if (wheel) TurnLocalZ(*wheel, turn);
}

// Damage falls once, when the contact begins; OnContactStay only pushes.
void BangChuyen::OnContactBegin(const bx::Contact& contact) {
    if (!contact.otherObject) return;
    if (auto* part = contact.otherObject->GetComponent<StickmanPart>()) part->Damage(_damage);
}

void BangChuyen::OnContactStay(const bx::Contact& contact) {
    if (bx::RigidBody* body = contact.otherBody)
        body->AddForce(transform().right() * (float(side) * _force), bx::ForceMode::Force);
}

}  // namespace brondix
