/*
 * Contacts drive both halves of the saw. Cut pushes, spins and wounds what touches the blade,
 * while a small state machine around _time switches between cutting sound and hum. _time above 0
 * means the cutting sound is being held, and both play methods then refuse to change the clip.
 * Update runs the hold down, turns the blade and follows the pause.
 */
#include "game/level/saw.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/common/goal_type.h"
#include "game/level/turn.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

namespace {
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace

void Saw::Read(bx::FieldReader& r) {
    Props::Read(r);
    r("_damageMultiplier", _damageMultiplier)("_rotateSpeed", _rotateSpeed)("side", side)("_force", _force);
    r("_activeSoundMinTime", _activeSoundMinTime)("_idleSound", _idleSound)("_activeSound", _activeSound);
    r("_rotate", _rotate);
}

void Saw::Start() {
    _rotateObject = bx::Ref<bx::Object>(_rotate ? _rotate.get() : object());
    _audio = bx::Ref<bx::AudioSource>(GetComponent<bx::AudioSource>());
    // From here the sign of _rotateSpeed alone gives the direction, for the turning as well as for
    // the push and torque in Cut: -500 with side -1 becomes 500.
    _rotateSpeed *= float(side);
}

void Saw::Update() {
    // The saw is heard whatever the sound setting, but not over a paused game.
    bool paused = object()->world().engine().time.timeScale == 0;
    if (paused != _mutedForPause) {
        _mutedForPause = paused;
        if (bx::AudioSource* a = _audio.get()) a->SetMute(paused);
    }
    float dt = object()->world().engine().time.deltaTime;
    if (bx::Object* blade = _rotateObject.get()) TurnLocalZ(*blade, _rotateSpeed * dt);
    if (_time > 0) {
        _time -= dt;
        if (_time < 0) {
            // Cleared before the call, because PlayIdleSound returns while _time is above 0. With
            // a hold of 0.1 and frames of 0.03 seconds, the fourth frame brings the hum back, even
            // if the contact lasts.
            _time = 0;
            PlayIdleSound();
        }
    }
}

void Saw::OnContactBegin(const bx::Contact& contact) {
    PlayActiveSound();
    Cut(contact);
}

void Saw::OnContactStay(const bx::Contact& contact) {
    // Paused, a lasting contact does nothing.
    if (object()->world().engine().time.timeScale > 0) Cut(contact);
}

void Saw::OnContactEnd(const bx::Contact&) { PlayIdleSound(); }

void Saw::Cut(const bx::Contact& contact) {
    // GetContact(0) below needs at least one point.
    if (contact.contactCount() == 0) return;
    bx::Vec3 n = contact.GetContact(0).normal;
    // The normal turned a quarter clockwise gives the rim's tangent: (0, 1) becomes (1, 0), and at
    // the default speed of -500 the push is (-750, 0).
    bx::Vec3 t = bx::Vec3{n.y, -n.x, 0}.Normalized();
    if (bx::RigidBody* body = contact.otherBody) {
        _tempForce = t * (Sign(_rotateSpeed) * _force);
        body->AddForce(_tempForce, bx::ForceMode::Force);
        // The torque has the opposite sign to the blade's turn, as between two meshing gears.
        body->AddTorque({0, 0, Sign(-_rotateSpeed) * _force}, bx::ForceMode::Force);
    }
    _part = contact.otherObject ? contact.otherObject->GetComponent<StickmanPart>() : nullptr;
    if (!_part) return;
    // The 20 is a floor, so a body at rest against the blade is still hurt. At a relative speed of
    // 30 and multiplier 1 the damage is 50, with fractions cut off.
    _part->Damage(int(contact.relativeVelocity.Length() * _damageMultiplier + 20));
    // The cut counts on the attempt of the body it wounds.
    if (Stickman* owner = _part->GetStickman()) owner->host().AddGoal(1, GoalType::Saws);
}

void Saw::PlayActiveSound() {
    // Further contacts during the hold neither restart the clip nor extend the hold.
    if (_time > 0) return;
    _time = _activeSoundMinTime;
    if (bx::AudioSource* a = _audio.get()) {
        a->SetClip(_activeSound);
        a->Play();
    }
}

void Saw::PlayIdleSound() {
    // A contact that ends during the hold changes nothing here; Update starts the hum when the
    // hold runs out.
    if (_time > 0) return;
    if (bx::AudioSource* a = _audio.get()) {
        a->SetClip(_idleSound);
        a->Play();
    }
}

}  // namespace brondix
