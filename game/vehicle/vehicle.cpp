/*
 * Drives a vehicle built from breakable parts and motor wheels, and reports score, goals, sounds
 * and particles to a VehicleHost. OnCreate gathers the parts and gives each its break force and a
 * link back. StartSimulate then gathers the wheels, sets their motors and frees the bodies. After
 * that FixedUpdate chooses the torque from ground contact, while Update runs the clock, watches
 * for broken wheels and sets the engine sound. A joint break travels from the part to
 * Vehicle::PartBroke. EngineAudio works apart from this, on its own audio source.
 */
#include "game/vehicle/vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/media/sprite_renderer.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/ground.h"
#include "game/vehicle/vehicle_host.h"

namespace brondix {

namespace {

// The speed above which a wheel reads as turning (blurred sprite) and above which it raises dust.
constexpr float kWheelMovingSpeed = 1;
constexpr float kWheelDustSpeed = 10;
// A broken engine keeps the motors as last set for this long after the throw, then frees them.
constexpr float kEngineRunOnSeconds = 5;

// Looks at direct children only and returns the first of that name.
bx::Object* ChildNamed(bx::Object* o, const std::string& name) {
    for (size_t i = 0; i < o->childCount(); ++i)
        if (o->Child(i)->name == name) return o->Child(i);
    return nullptr;
}

}  // namespace

// Stands in while no host is set, so Vehicle::host can return a reference and its callers need no
// null test.
VehicleHost& IdleVehicleHost() {
    static VehicleHost idle;
    return idle;
}

// ---- VehiclePart ----

void VehiclePart::Read(bx::FieldReader& r) { r("IsEngine", IsEngine); }

void VehiclePart::OnCreate() {
    GroundDedector::OnCreate();
    _startPos = transform().localPosition();
    _crashAudio = bx::Ref<bx::Object>(ChildNamed(object(), "crash"));
}

void VehiclePart::InitPart(Vehicle* vehicle, float breakForce, const std::string& vecHit) {
    if (!vecHit.empty()) {
        bx::Object* hit = object()->world().Create(vecHit, object());
        hit->transform.SetLocalPosition({0, 0, 0});
        _hitAudio = bx::Ref<bx::Object>(hit);
    }
    _vehicle = bx::Ref<Vehicle>(vehicle);
    // The same limit serves for force and torque. A part without a joint gets no limit here and
    // still belongs to the vehicle.
    if (auto* joint = GetComponent<bx::Joint>()) {
        joint->breakForce = breakForce;
        joint->breakTorque = breakForce;
    }
}

// Only force above 1.1 billion counts, and below that the mass share is all that remains. A force
// of 1.2 billion on a mass of 4 gives (120 - 110) * 2 + 1 = 21, which PartBroke scores as 2100.
float VehiclePart::BreakValue(float breakForce, float mass) {
    return std::max(breakForce / 10000000.0f - 110.0f, 0.0f) * 2.0f + mass * 0.25f;
}

void VehiclePart::OnJointBreak(float force) {
    // Holder joints live on the rider's segments, so every break heard here is the part's own.
    if (_isBroken) return;
    // Set before the vehicle is looked up, so a part without one still reads as broken.
    _isBroken = true;
    Vehicle* v = _vehicle.get();
    if (!v) return;
    v->PartBroke(*this, force);
}

// ---- VehicleWheel ----

void VehicleWheel::Read(bx::FieldReader& r) {
    VehiclePart::Read(r);
    r("_normal", _normal)("_blured", _blured);
}

void VehicleWheel::OnCreate() {
    VehiclePart::OnCreate();
    _spriteRenderer = bx::Ref<bx::SpriteRenderer>(GetComponent<bx::SpriteRenderer>());
    _hingeJoint = bx::Ref<bx::HingeJoint>(GetComponent<bx::HingeJoint>());
    StopMove();
}

float VehicleWheel::Speed() const { return _rigidbody ? _rigidbody->velocity().Length() : 0.0f; }

void VehicleWheel::InitWheel(float torque, float speed) {
    // Kept even without a hinge, as SpeedUp and SpeedDown work from this base. Since SpeedUp does
    // not build on the current force, repeated calls do not add up.
    _baseMotorForce = torque;
    bx::HingeJoint* h = _hingeJoint.get();
    if (!h) return;
    h->useMotor = true;
    // Negative turns the wheel clockwise as the camera sees it: the vehicle rolls towards +x.
    h->motor.targetVelocity = speed * -1000.0f;
    h->motor.force = torque;
    h->motor.freeSpin = true;
}

void VehicleWheel::SetMotorForce(float force) {
    bx::HingeJoint* h = _hingeJoint.get();
    if (!h) return;
    h->useMotor = true;
    h->motor.force = force;
    h->motor.freeSpin = true;
}

// With a base of 200 the motor gets 300 here and 200 again from SpeedDown.
void VehicleWheel::SpeedUp() { SetMotorForce(1.5f * _baseMotorForce); }
void VehicleWheel::SpeedDown() { SetMotorForce(_baseMotorForce); }

void VehicleWheel::NoMotor() {
    if (bx::HingeJoint* h = _hingeJoint.get()) h->useMotor = false;
}

void VehicleWheel::StartMove() {
    if (auto* s = _spriteRenderer.get(); s && !_blured.empty()) s->sprite = _blured;
}

void VehicleWheel::StopMove() {
    if (auto* s = _spriteRenderer.get(); s && !_normal.empty()) s->sprite = _normal;
}

bool VehicleWheel::ShowsBlurred() const {
    auto* s = _spriteRenderer.get();
    return s && !_blured.empty() && s->sprite == _blured;
}

void VehicleWheel::Update() {
    float speed = Speed();
    // StartSimulate shows the blurred sprite while the wheel is still at rest. Until the wheel
    // first passes the moving speed the sprite is left alone, or the next frame would switch it
    // back to the normal one.
    if (!_isStarted) {
        if (speed <= kWheelMovingSpeed) return;
        _isStarted = true;
    }
    if (speed > kWheelMovingSpeed) StartMove();
    else StopMove();
}

void VehicleWheel::OnContactStay(const bx::Contact& contact) {
    if (!contact.otherObject || !contact.otherObject->GetComponent<Ground>()) return;
    // The point count is tested because the smoke is placed at the first contact point.
    if (Speed() <= kWheelDustSpeed || contact.pointCount == 0) return;
    if (Vehicle* v = _vehicle.get()) v->host().EmitSmoke(contact.points[0].point, 7.0f);
}

// ---- Vehicle ----

void Vehicle::Read(bx::FieldReader& r) {
    r("forceMultiple", forceMultiple)("_pushForce", _pushForce)("_speed", _speed)("_maxTorque", _maxTorque);
    r("_pushBody", _pushBody)("vehicleID", vehicleID)("stickPos", stickPos)("VehicleHitTemplate", VehicleHitTemplate);
}

VehicleHost& Vehicle::host() const { return _host ? *_host : IdleVehicleHost(); }

void Vehicle::OnCreate() {
    _totalBreakCount = 0;
    _pushBodyForce = bx::Vec3{1, 0, 0} * float(_pushForce);
    _audioEngine = bx::Ref<bx::AudioSource>(GetComponent<bx::AudioSource>());
    _parts.clear();
    for (VehiclePart* part : object()->GetComponentsInChildren<VehiclePart>(true)) {
        part->InitPart(this, GlobalParameters::VEHICLE_BREAK_FORCE, VehicleHitTemplate);
        _parts.emplace_back(part);
    }
}

void Vehicle::StartSimulate(float amount) {
    if (!_pushBody) return;  // without a push body the vehicle stays a still prop
    auto& random = bx::engine().random;
    // Cleared so that a second call rebuilds the list instead of adding every wheel twice.
    _wheels.clear();
    for (VehicleWheel* wheel : object()->GetComponentsInChildren<VehicleWheel>(true)) {
        // Drawn anew for each wheel, so their torques differ a little. With forceMultiple 2,
        // _maxTorque 100, amount 0.5 and a draw of 1.1 the wheel gets 110.
        float r = random.Range(0.9f, 1.1f);
        wheel->InitWheel(forceMultiple * r * float(_maxTorque) * amount, float(_speed));
        _wheels.emplace_back(wheel);
    }
    // A kinematic body does not respond to forces, so this is what lets the parts move, after the
    // motors have been set.
    for (auto& p : _parts)
        if (VehiclePart* part = p.get())
            if (bx::RigidBody* rb = part->Rigidbody()) rb->SetKinematic(false);
    for (auto& w : _wheels)
        if (VehicleWheel* wheel = w.get()) wheel->StartMove();
    simulating = true;
}

void Vehicle::FixedUpdate() {
    // Leaving here keeps the motors at their last force. It also keeps them off later, because
    // SpeedUp and SpeedDown would turn useMotor back on after NoMotor.
    if (_engineBroken) return;
    // One wheel that is gone or in the air gives every wheel the base torque.
    bool grounded = std::all_of(_wheels.begin(), _wheels.end(), [](const bx::Ref<VehicleWheel>& w) {
        VehicleWheel* wheel = w.get();
        return wheel && wheel->TouchGround();
    });
    for (auto& w : _wheels)
        if (VehicleWheel* wheel = w.get()) grounded ? wheel->SpeedUp() : wheel->SpeedDown();
}

void Vehicle::Update() {
    if (simulating) timeSimulate += bx::engine().time.deltaTime;
    // A broken wheel stops the engine just as a part marked IsEngine does.
    for (auto& w : _wheels)
        if (VehicleWheel* wheel = w.get(); wheel && wheel->IsBroken()) _engineBroken = true;
    // The time runs from the start of the simulation, not from the break: after a break at 2 s the
    // motors run on until 5 s, after one at 7 s the next Update frees them.
    if (_engineBroken && timeSimulate > kEngineRunOnSeconds)
        for (auto& w : _wheels)
            if (VehicleWheel* wheel = w.get()) wheel->NoMotor();
    if (bx::AudioSource* sound = _audioEngine.get()) {
        if (host().SoundSetting()) {
            sound->SetMute(_engineBroken);
            float speed = 0;
            if (bx::RigidBody* push = _pushBody.get()) speed = push->velocity().Length();
            // The pitch is 1 at rest or without a push body, 1.5 at speed 25 and 2 at speed 50.
            sound->SetPitch(speed / 50.0f + 1.0f);
        } else {
            sound->SetMute(true);
        }
    }
}

// OnJointBreak passes on only a part's first break, so each part is counted and scored once.
void Vehicle::PartBroke(VehiclePart& part, float breakForce) {
    ++_totalBreakCount;
    if (part.IsEngine) _engineBroken = true;
    VehicleHost& h = host();
    h.AddGoal(1, GoalType::VehicleParts);
    float mass = part.Rigidbody() ? part.Rigidbody()->mass() : 0.0f;
    float x = VehiclePart::BreakValue(breakForce, mass);
    // Halves go to the even neighbour, as the default rounding mode does.
    h.addScore(int(std::nearbyint(double(x) * 100.0)), ScoreType::Vehicle);
    if (bx::Object* crash = part.CrashAudio()) h.PlaySound(crash, x * 0.25f);
    h.EmitGears(part.transform().position(), 1.0f);
    bx::Log().debug("vehicle {}: {} broke off under {:.0f} at {:.2f} s ({} parts off)", vehicleID,
                    part.object()->name, breakForce, timeSimulate, _totalBreakCount);
}

// Counts the parts that still exist, so a broken part that has been destroyed drops out here but
// stays in _totalBreakCount.
int Vehicle::GetBrokenPartsCount() const {
    return int(std::count_if(_parts.begin(), _parts.end(), [](const bx::Ref<VehiclePart>& p) {
        return p.get() && p->IsBroken();
    }));
}

// ---- EngineAudio ----

void EngineAudio::Read(bx::FieldReader& r) { r("MaxPitch", MaxPitch); }

void EngineAudio::OnCreate() {
    _audio = bx::Ref<bx::AudioSource>(GetComponent<bx::AudioSource>());
    // Remembered so that SetMuted can restore it, since muting works by setting the volume to 0.
    if (auto* a = _audio.get()) _volume = a->volume;
}

void EngineAudio::Update() {
    auto* a = _audio.get();
    if (!a) return;
    // Slow motion lowers the sound as well: a time scale of 0.5 with _pitch at 1.6 gives 0.8.
    float want = bx::engine().time.timeScale * _pitch;
    if (a->pitch != want) a->SetPitch(want);
}

// Maps 0 to 1 onto a pitch from 1 to MaxPitch, with values outside clamped: 0.5 with MaxPitch 2
// gives 1.5. The source takes it at the next Update.
void EngineAudio::SetValue(float v) { _pitch = 1 + std::clamp(v, 0.0f, 1.0f) * (MaxPitch - 1); }

void EngineAudio::SetMuted(bool m) {
    _mute = m;
    if (auto* a = _audio.get()) a->SetVolume(m ? 0.0f : _volume);
}

}  // namespace brondix
