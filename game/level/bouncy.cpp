/*
 * Turns a contact into an impulse along the line from the object's centre to the first contact
 * point, then plays the sound and restarts the sprite's swell.
 */
#include "game/level/bouncy.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/fx/time_scaled_audio.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void Bouncy::OnCreate() { _bouncyAudio = bx::Ref<RandomAudio>(GetComponent<RandomAudio>()); }

void Bouncy::OnContactBegin(const bx::Contact& contact) {
    bx::RigidBody* body = contact.otherBody;
    if (!body || contact.contactCount() == 0) return;
    if (contact.otherObject && contact.otherObject->GetComponent<StickmanPart>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    // The offset is not normalised: a contact 0.5 to the right of the centre at force 50 gives an
    // impulse of 25 to the right.
    _force = (contact.GetContact(0).point - transform().position()) * _bounceForce;
    body->AddForce(_force, bx::ForceMode::Impulse);
    if (RandomAudio* audio = _bouncyAudio.get()) audio->Play(1.0f);
    if (bx::Object* sprite = _sprite.get()) {
        bx::Tweens& tweens = object()->world().engine().tweens;
        tweens.Stop(sprite);
        // A kick in mid-swell must start from scale 1 again, or the new swell would begin at an
        // enlarged size.
        sprite->transform.SetLocalScale({1, 1, 1});
        tweens.Scale(sprite, {1.3f, 1.3f, 1}, 0.08f, bx::Ease::QuadOut).SetLoop(bx::Loop::PingPong, 2);
    }
}

}  // namespace brondix
