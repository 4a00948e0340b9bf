/*
 * Runs a crate through two states, live and spent. A fast enough contact calls Blow, which sounds
 * the bang, reports to the host, pushes the surroundings and ends in DisableIt; OnEnable brings
 * the crate back through EnableIt. Both switches set the same four things, so they must stay
 * mirror images.
 */
#include "game/level/bomb.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/media/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/level/blast.h"

namespace brondix {

void Bomb::Read(bx::FieldReader& r) {
    r("_triggerForce", _triggerForce)("_blowForce", _blowForce)("_blowRadius", _blowRadius)("_blowTime", _blowTime);
    r("_cameraShake", _cameraShake);
    r.Require("_blowRadius", _blowRadius > 0, "must be above 0");
}

void Bomb::OnCreate() {
    if (bx::Object* c = object()->Child(0)) _sound = bx::Ref<bx::AudioSource>(c->GetComponent<bx::AudioSource>());
}

void Bomb::OnEnable() { EnableIt(); }

void Bomb::OnContactBegin(const bx::Contact& contact) {
    // The closing speed is compared, not a force: with the default 10, a knock at 9.9 is ignored
    // and one at exactly 10 blows.
    if (_spent || contact.relativeVelocity.Length() < _triggerForce) return;
    Blow();
}

void Bomb::Blow() {
    if (_spent) return;  // one crate, one bang: a second knock in the same step finds it spent
    if (bx::AudioSource* s = _sound.get(); s && host().SoundSetting()) s->Play();
    host().RungRungRung();
    // With the defaults the shake lasts 0.1 * 4 = 0.4 and has a strength of 500 * 0.0015 = 0.75.
    host().Shake(_blowTime * 4, _cameraShake * 500 * 0.0015f);
    const bx::Vec3 at = transform().position();
    BlowAround(object()->world(), at, _blowForce, _blowRadius);
    host().EmitBombParticle(at, PARTICLE_TIME);
    host().AddGoal(1, GoalType::TNT);
    DisableIt();
}

void Bomb::EnableIt() {
    _spent = false;
    if (auto* sprite = GetComponent<bx::SpriteRenderer>()) sprite->color = {1, 1, 1, 1};
    if (auto* c = GetComponent<bx::Collider>()) c->SetEnabled(true);
    if (auto* body = GetComponent<bx::RigidBody>()) body->SetKinematic(false);
}

void Bomb::DisableIt() {
    _spent = true;
    if (auto* sprite = GetComponent<bx::SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    if (auto* c = GetComponent<bx::Collider>()) c->SetEnabled(false);
    if (auto* body = GetComponent<bx::RigidBody>()) body->SetKinematic(true);
}

}  // namespace brondix
