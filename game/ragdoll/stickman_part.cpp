/*
 * Turns contacts on a body segment into damage, score, sound and sprite feedback, and drives the
 * spring of its hinge. A hit runs from OnContactBegin through ContactDamage to Damage, which
 * flashes the sprite, handles a first break and reports to the owning Stickman, whose host
 * receives the effects. For the springs, SetJoint records the template's values,
 * CaptureAngleOffset measures the built hinge against them, and the SetSpring overloads set
 * targets. Init supplies the owner and the hinge; without an owner damage is dropped, and without
 * a hinge the spring methods return early.
 */
#include "game/ragdoll/stickman_part.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/media/sprite_renderer.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/ground.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_host.h"

namespace brondix {

namespace {

constexpr const char* kAlternation = "coro";
constexpr const char* kBoneFlash = "StartShowBone";

float AngleZ(const bx::Object* o) { return o ? o->transform.rotation().AngleZ() : 0.0f; }

}  // namespace

void StickmanPart::Read(bx::FieldReader& r) {
    r("Name", Name)("_damageMultiplier", _damageMultiplier)("_hitBlinkTime", _hitBlinkTime);
    r("_hitFadeTime", _hitFadeTime)("_damageColor", _damageColor);
}

// Child order matters here: child 0 holds the sounds (hit first, break second) and child 1 is the
// bone sprite, hidden until ShowBone. The sprite's colour at this moment is the one later damage
// fades return to.
void StickmanPart::OnCreate() {
    GroundDedector::OnCreate();
    _isBroken = false;
    _rigidBody = Rigidbody();
    if (auto* sprite = GetComponent<bx::SpriteRenderer>()) _color = sprite->color;
    _currentColor = _color;
    if (bx::Object* bone = object()->Child(1)) {
        _boneObject = bx::Ref<bx::Object>(bone);
        if (auto* s = bone->GetComponent<bx::SpriteRenderer>()) _boneColor = s->color;
        bone->SetActive(false);
    }
    if (bx::Object* sounds = object()->Child(0)) {
        _bodyHit = bx::Ref<bx::Object>(sounds->Child(0));
        _boneBreak = bx::Ref<bx::Object>(sounds->Child(1));
    }
}

void StickmanPart::Init(Stickman* stickman, float breakForce) {
    _stickman = bx::Ref<Stickman>(stickman);
    if (stickman) object()->SetParent(stickman->object(), true);
    _hingeJoint = bx::Ref<bx::HingeJoint>(GetComponent<bx::HingeJoint>());
    SetJoint(breakForce);
}

// Call this while the hinge still has its template values: the spring, limits and angle read here
// become the reference for ClearSpring and CaptureAngleOffset. A later call would record whatever
// a behaviour or the limit shift had left on the hinge.
void StickmanPart::SetJoint(float breakForce) {
    bx::HingeJoint* hinge = HingeJoint();
    if (!hinge) return;
    hinge->breakForce = breakForce;
    hinge->breakTorque = breakForce;
    hinge->enableCollision = false;
    hinge->enablePreprocessing = false;
    _spring = {hinge->spring.spring, hinge->spring.damper, hinge->spring.targetPosition};
    _templateLimits = hinge->limits;
    bx::Object* parent = hinge->connectedBody() ? hinge->connectedBody()->object() : nullptr;
    _templateAngle = AngleZ(object()) - AngleZ(parent);
}

// With a template angle of 30, a current angle of 50 and a hinge reading 5, the hinge was built at
// 45, so the offset is 15 and limits of -10 to 60 become -25 to 45. Shifting from the stored
// template limits keeps repeated calls from adding up.
void StickmanPart::CaptureAngleOffset() {
    bx::HingeJoint* hinge = HingeJoint();
    if (!hinge) return;
    bx::Object* parent = hinge->connectedBody() ? hinge->connectedBody()->object() : nullptr;
    float now = AngleZ(object()) - AngleZ(parent);
    float built = hinge->IsConnected() ? now - hinge->angle() : now;
    _angleOffset = bx::WrapAngle(built - _templateAngle);
    hinge->limits = {_templateLimits.min - _angleOffset, _templateLimits.max - _angleOffset};
}

bx::HingeJoint* StickmanPart::HingeJoint() const { return _hingeJoint.get(); }
void StickmanPart::SetHingeJoint(bx::HingeJoint* hinge) { _hingeJoint = bx::Ref<bx::HingeJoint>(hinge); }
void StickmanPart::SetStickman(Stickman* s) { _stickman = bx::Ref<Stickman>(s); }

// Only a break at or above the threshold marks the segment broken; a weaker one leaves the flag as
// it was.
void StickmanPart::OnJointBreak(float force) {
    bx::Log().debug("segment {}: a joint broke under {:.0f}", Name, force);
    if (force >= GlobalParameters::STICK_BREAK_FORCE) _isBroken = true;
}

void StickmanPart::OnContactBegin(const bx::Contact& contact) {
    GroundDedector::OnContactBegin(contact);
    // A contact may carry no points, in which case the segment's own position stands in for the
    // effect.
    bx::Vec3 point = contact.pointCount > 0 ? contact.points[0].point : transform().position();
    ContactDamage(contact.otherObject, contact.relativeVelocity.Length(), point);
}

void StickmanPart::ContactDamage(bx::Object* other, float relativeSpeed, bx::Vec3 point) {
    Stickman* owner = GetStickman();
    if (!owner) return;
    // The cast drops the fraction: a speed of 7.9 gives 11.85, hence 11 damage.
    int amount = int(relativeSpeed * 1.5f);
    if (amount > GlobalParameters::MIN_STICKMAN_DAMAGE && other) {
        if (other->GetComponent<Ground>())
            owner->host().EmitSmoke(point, 7.0f);
        else
            owner->host().PlayVehiclePartHit(other);
    }
    Damage(amount);
}

void StickmanPart::Damage(int d) {
    Stickman* owner = GetStickman();
    if (!owner) return;
    StickmanHost& host = owner->host();
    // The hit sound needs a volume above 0.1, so damage must exceed a sixth of the breaking
    // amount. This comes before the minimum-damage return, so the sound does not depend on that
    // limit.
    float v = float(d) * 0.6f / GlobalParameters::STICK_DAMAGE_TO_BREAK;
    if (v > 0.1f) host.PlaySound(_bodyHit.get(), v);
    if (float(d) < GlobalParameters::MIN_STICKMAN_DAMAGE) return;
    ShowDamage();
    auto listed = [&](const std::vector<std::string>& list) {
        for (auto& n : list)
            if (n == Name) return true;
        return false;
    };
    // Being in either list bars a second break, so the score, the goal and the tear effects come
    // once per segment. AddBrokenPart below is what closes this branch to later hits.
    if (float(d) > GlobalParameters::STICK_DAMAGE_TO_BREAK && !listed(owner->TearedParts()) &&
        !listed(owner->BrokenParts())) {
        host.PlaySound(_boneBreak.get(), float(d) * 0.4f / GlobalParameters::STICK_DAMAGE_TO_BREAK);
        ShowBone();
        host.addScore(float(d), StickScore::Break);
        owner->AddBrokenPart(Name);
        ShowTear();
        owner->PartOnTear(this);
        // The score above uses the raw damage; the multiplier affects only what PartOnHit
        // receives. With a multiplier of 0.5, damage 5 becomes 2 and damage 7 becomes 4.
        d = int(std::nearbyint(float(d) * _damageMultiplier));  // halves to even (default rounding mode)
        host.AddGoal(1, GoalType::Bones);
    }
    owner->PartOnHit(this, d);
}

void StickmanPart::ShowDamage() {
    OnColorUpdated(_damageColor);
    TweenSpriteColor(_damageColor, _color, _hitFadeTime);
}

void StickmanPart::TweenSpriteColor(bx::Color fromColor, bx::Color toColor, float duration) {
    auto& tweens = bx::engine().tweens;
    // A fade still running would write the same sprite colour as the new one, so it is stopped
    // first. The callback holds a Ref and tests it, because the segment may be gone before the
    // fade ends.
    if (_fadeTween) tweens.Stop(_fadeTween);
    bx::Ref<StickmanPart> self(this);
    _fadeTween = tweens
                     .Value(object(), 0, 1, duration,
                            [self, fromColor, toColor](float t) {
                                if (StickmanPart* p = self.get()) p->OnColorUpdated(bx::Lerp(fromColor, toColor, t));
                            },
                            bx::Ease::ExpoOut)
                     .id();
}

void StickmanPart::OnColorUpdated(bx::Color color) {
    _currentColor = color;
    if (auto* sprite = GetComponent<bx::SpriteRenderer>()) sprite->color = color;
}

void StickmanPart::ShowBone() {
    if (bx::Object* bone = _boneObject.get()) {
        if (auto* s = bone->GetComponent<bx::SpriteRenderer>()) s->color = _boneColor;
        // Restarting the routine gives a new flash its full time; otherwise the earlier wait would
        // hide the bone too soon.
        StopRoutine(kBoneFlash);
        StartRoutine(StartShowBone(_hitBlinkTime), kBoneFlash);
    }
    // Breaking the head ends the scream, whether or not the segment has a bone sprite.
    if (Name == Stickman::Head)
        if (Stickman* owner = GetStickman()) owner->StopScream();
}

bx::Routine StickmanPart::StartShowBone(float hitBlinkTime) {
    // The bone is tested again after the wait, since it can be destroyed while the routine sleeps.
    bx::Ref<bx::Object> bone = _boneObject;
    if (bone) bone->SetActive(true);
    co_await bx::WaitSeconds(hitBlinkTime);
    if (bone) bone->SetActive(false);
}

void StickmanPart::ShowTear() {
    if (Stickman* owner = GetStickman()) owner->host().EmitBloodTear(object(), transform().position());
}

void StickmanPart::ShowBloodTrail(StickmanPart* partConnect, bx::Vec3 localPos) {
    Stickman* owner = GetStickman();
    if (owner && partConnect) owner->host().EmitBloodTrail(partConnect->object(), localPos);
}

// Springs. Targets are given relative to the template's arrangement; the hinge measures from the
// arrangement it was built in (usually the start pose), so the difference is taken off.

void StickmanPart::StopAlternation() {
    if (_alternating) StopRoutine(kAlternation);
    _alternating = false;
}

// A target of 20 in template terms with an offset of 15 is sent to the hinge as 5.
void StickmanPart::ApplySpring(const PartSpring& s) {
    bx::HingeJoint* hinge = HingeJoint();
    if (!hinge) return;
    hinge->spring = {s.spring, s.damper, s.targetPosition - _angleOffset};  // the servo wraps the error
}

void StickmanPart::ClearSpring() { SetSpring(_spring); }

// Alternation stops before the new spring is set, or its next step would overwrite it.
void StickmanPart::SetSpring(const PartSpring& spring) {
    bx::HingeJoint* hinge = HingeJoint();
    if (!hinge) return;
    StopAlternation();
    hinge->useSpring = true;
    ApplySpring(spring);
}

void StickmanPart::SetSpring(float springForce, float damper) {
    bx::HingeJoint* hinge = HingeJoint();
    if (!hinge) return;
    StopAlternation();
    // Holds the segment at its present bend. The angle is read from the hinge itself, so no offset
    // is taken off, unlike in ApplySpring.
    hinge->spring = {springForce, damper, hinge->angle()};
    hinge->useSpring = true;
}

void StickmanPart::SetSpring(const std::vector<PartSpring>& springs, const std::vector<float>& springsDurations) {
    if (!HingeJoint()) return;
    StopAlternation();
    // Equal lengths let Alternate use one index for both vectors. On a mismatch the previous
    // alternation has already ended and the hinge keeps its last spring.
    if (springs.size() != springsDurations.size()) {
        bx::Log().warn("Springs count not equals durations count!");
        return;
    }
    _alternating = true;
    StartRoutine(Alternate(springs, springsDurations), kAlternation);
}

// The vectors are taken by value because the coroutine outlives the call that started it, and
// references could dangle after the first wait. The hinge is looked up afresh on each pass, so
// losing it ends the loop at the next wake-up.
bx::Routine StickmanPart::Alternate(std::vector<PartSpring> springs, std::vector<float> durations) {
    size_t i = 0;
    if (bx::HingeJoint* hinge = HingeJoint()) hinge->useSpring = true;
    while (HingeJoint() && !springs.empty()) {
        ApplySpring(springs[i]);
        // The index wraps after two entries, whatever the length.
        i = i + 1 < 2 && i + 1 < springs.size() ? i + 1 : 0;
        co_await bx::WaitSeconds(durations[i]);
    }
    _alternating = false;
}

}  // namespace brondix
