#include "game/level/arrow.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/level/bomb.h"
#include "game/ragdoll/stickman_part.h"
#include "game/vehicle/vehicle.h"

namespace brondix {

namespace {

bool NamedArrow(const bx::Object* o) { return o && o->name.rfind("Arrow", 0) == 0; }

// The saw is recognised by the name its class is registered under, so that the arrow needs no
// more of it than that.
bool CarriesSaw(const bx::Object* o) {
    if (!o) return false;
    const auto& registry = bx::ComponentRegistry::Global();
    for (const auto& c : o->components())
        if (registry.NameOf(*c) == "Saw") return true;
    return false;
}

bx::Vec2 XY(bx::Vec3 v) { return {v.x, v.y}; }

bx::Vec2 Normalised(bx::Vec2 v) {
    float n = std::sqrt(v.x * v.x + v.y * v.y);
    return n > 0 ? bx::Vec2{v.x / n, v.y / n} : bx::Vec2{};
}

}  // namespace

void Arrow::Read(bx::FieldReader& r) {
    r("_mass", _mass)("_speed", _speed)("_forceMultiplier", _forceMultiplier)("_damageMultiplier", _damageMultiplier);
    r("_breakForce", _breakForce);
    r.Require("_mass", _mass > 0, "must be above 0");
    r.Require("_breakForce", _breakForce > 0, "must be above 0");
}

void Arrow::OnCreate() {
    _transform = &transform();
    if (bx::Object* c = object()->Child(0)) _shootSound = bx::Ref<bx::AudioSource>(c->GetComponent<bx::AudioSource>());
    if (bx::Object* c = object()->Child(1)) _hitSound = bx::Ref<bx::AudioSource>(c->GetComponent<bx::AudioSource>());
    if (auto* own = GetComponent<bx::Collider>()) own->SetTrigger(true);
}

bool Arrow::PassesThrough(const bx::Collider& other) {
    const bx::Object* o = other.object();
    if (other.isTrigger() || !o || NamedArrow(o) || o->GetComponent<VehicleWheel>() || CarriesSaw(o)) return true;
    // A blade's collider may sit below the object that carries its saw and its body.
    const bx::RigidBody* body = other.attachedRigidbody();
    return body && body->object() != o && CarriesSaw(body->object());
}

void Arrow::Shoot() {
    Ready();
    _shootPosition = XY(_transform->position());
    _isFlying = true;
    PlayShootSound();
}

void Arrow::Update() {
    if (!_isFlying) return;
    const float dt = object()->world().engine().time.deltaTime;
    const bx::Vec3 from = _transform->position();
    const float travel = _speed * dt;
    _transform->SetPosition(from - _transform->right() * travel);
    bx::Vec3 at = _transform->position();
    bx::Vec2 d = Normalised(XY(at) - _shootPosition);
    _hit.reset();
    // The probe starts where the frame's move began: a frame carries the arrow farther than the
    // probe reaches, and a probe from the new place alone would skip what lies in between (and
    // the arrow's own trigger is only tested on the frames that hold a physics step). Triggers
    // never stop an arrow, so they must not hide what stands behind them either.
    if (bx::Physics* physics = bx::Physics::Of(object()->world().engine()); physics && (d.x != 0 || d.y != 0))
        _hit = physics->Raycast(from, {d.x, d.y, 0}, travel + PROBE_LENGTH, false);
    if (_hit && _hit->collider && !NamedArrow(_hit->collider->object())) {
        if (!PassesThrough(*_hit->collider))
            // The head goes into what it struck, however far ahead the probe found it.
            _transform->SetPosition(_hit->point - bx::Vec3{d.x, d.y, 0} * (HEAD_REACH - HEAD_DEPTH));
        Attach(*_hit->collider);
    } else {
        RemoveJoint();
    }
}

void Arrow::OnTriggerEnter(bx::Collider& other) {
    if (_isFlying) Attach(other);
}

void Arrow::Attach(bx::Collider& other) {
    if (!_isFlying || PassesThrough(other)) return;
    bx::Object* struck = other.object();
    if (Bomb* bomb = struck->GetComponent<Bomb>()) {
        bomb->Blow();
        _transform->SetPosition(_transform->position() - bx::Vec3{0, OUT_OF_PLAY, 0});
        _isFlying = false;
        return;
    }
    if (auto* own = GetComponent<bx::Collider>()) own->SetTrigger(false);
    auto* body = GetComponent<bx::RigidBody>();
    if (!body) {
        _isFlying = false;
        return;
    }
    // In flight only the arrow's own motion moves it; stuck, it rides with what it holds.
    body->SetKinematic(false);
    body->interpolate = true;
    body->SetMass(_mass);
    body->SetConstraints(bx::RigidbodyConstraints::Plane);

    RemoveJoint();
    bx::RigidBody* held = other.attachedRigidbody();
    auto* joint = object()->AddComponent<bx::FixedJoint>();
    joint->breakForce = _breakForce;
    joint->breakTorque = _breakForce;
    joint->enablePreprocessing = false;
    joint->SetConnectedBody(held);

    if (held) {
        bx::Vec2 push = Normalised(XY(_transform->position()) - _shootPosition);
        float strength = 100 * _forceMultiplier * _speed;
        held->AddForce({push.x * strength, push.y * strength, 0}, bx::ForceMode::Force);
    }
    if (auto* part = struck->GetComponent<StickmanPart>()) {
        part->Damage(int(std::trunc(_speed * _damageMultiplier)));
        host().AddGoal(1, GoalType::Arrows);
        host().RungRungRung();
    }
    _isFlying = false;
    PlayHitSound();
}

void Arrow::RemoveJoint() {
    // A joint removed earlier in this frame still answers until the frame ends.
    for (auto* joint : object()->GetComponents<bx::FixedJoint>())
        if (!joint->IsDestroyed()) object()->world().Destroy(joint);
}

void Arrow::Ready() {
    _isFlying = false;
    RemoveJoint();
    if (auto* own = GetComponent<bx::Collider>()) own->SetTrigger(true);
    if (auto* body = GetComponent<bx::RigidBody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetKinematic(true);
    }
}

void Arrow::PlayShootSound() {
    if (bx::AudioSource* s = _shootSound.get(); s && host().SoundSetting()) s->Play();
}

void Arrow::PlayHitSound() {
    if (bx::AudioSource* s = _hitSound.get(); s && host().SoundSetting()) s->Play();
}

}  // namespace brondix
