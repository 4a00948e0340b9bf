#pragma once
// The ride the character may sit on: a set of rigid bodies joined by breakable joints, some of
// them motorised wheels on hinges. It stands still (kinematic) until the throw; then its wheel
// motors start with a torque that grows with the power bar, it drives harder while every wheel
// touches ground, and it loses parts as their joints break, each scoring and counting towards
// the vehicle-parts goal.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/common/catalogue_ids.h"
#include "game/ragdoll/ground_dedector.h"

namespace bx {
class AudioSource;
class HingeJoint;
class RigidBody;
class SpriteRenderer;
}  // namespace bx

namespace brondix {

class Vehicle;
class VehicleHost;

// A breakable piece of a vehicle. Its joint (if any) holds it to its neighbour; when that joint
// breaks the part is off for good.
class VehiclePart : public GroundDedector {
public:
    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void OnJointBreak(float force) override;

    // Called by the vehicle at its creation: the hit sound every part gets and the break limit
    // of the part's joint.
    void InitPart(Vehicle* vehicle, float breakForce, const std::string& vecHit);

    Vehicle* GetVehicle() const { return _vehicle.get(); }
    bool IsBroken() const { return _isBroken; }
    bx::Object* HitAudio() const { return _hitAudio.get(); }
    bx::Object* CrashAudio() const { return _crashAudio.get(); }

    // Template: breaking this part breaks the engine.
    bool IsEngine = false;

    // The score of a part breaking off under `breakForce`: x = max(F / 1e7 - 110, 0) * 2 + mass / 4.
    static float BreakValue(float breakForce, float mass);

protected:
    bx::Ref<Vehicle> _vehicle;
    bool _isBroken = false;
    bx::Ref<bx::Object> _crashAudio;
    bx::Ref<bx::Object> _hitAudio;
    bx::Vec3 _startPos{};
};

// A part on a motorised hinge, drawn sharp at rest and blurred while it spins.
class VehicleWheel : public VehiclePart {
public:
    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void Update() override;
    void OnContactStay(const bx::Contact& contact) override;

    void InitWheel(float torque, float speed);
    void SpeedUp();
    void SpeedDown();
    void NoMotor();
    void StartMove();
    void StopMove();

    bx::HingeJoint* HingeJoint() const { return _hingeJoint.get(); }
    float BaseMotorForce() const { return _baseMotorForce; }
    bool ShowsBlurred() const;

    std::string _normal;  // sprite names
    std::string _blured;

private:
    float Speed() const;
    void SetMotorForce(float force);

    bx::Ref<bx::HingeJoint> _hingeJoint;
    bx::Ref<bx::SpriteRenderer> _spriteRenderer;
    bool _isStarted = false;
    float _baseMotorForce = 0;
};

class Vehicle : public bx::Component {
public:
    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void FixedUpdate() override;
    void Update() override;

    // The throw: `amount` is the power bar's value in [0, 1].
    virtual void StartSimulate(float amount);
    virtual int TotalBreakCount() const { return _totalBreakCount; }
    int GetBrokenPartsCount() const;

    // A part broke off under `breakForce` (its joint reported it).
    void PartBroke(VehiclePart& part, float breakForce);

    bool EngineBroken() const { return _engineBroken; }
    void SetEngineBroken(bool on) { _engineBroken = on; }
    bx::RigidBody* PushBody() const { return _pushBody.get(); }
    const std::vector<bx::Ref<VehiclePart>>& Parts() const { return _parts; }
    const std::vector<bx::Ref<VehicleWheel>>& Wheels() const { return _wheels; }
    bx::AudioSource* EngineSound() const { return _audioEngine.get(); }

    VehicleHost& host() const;
    void SetHost(VehicleHost* h) { _host = h; }

    // Tuning, overridable on the template.
    float forceMultiple = 1;
    int _pushForce = 50;
    int _speed = 20;
    int _maxTorque = 20;

    int vehicleID = CatalogueIds::NO_VEHICLE;
    // The character's root position per pose index.
    std::vector<bx::Vec3> stickPos;
    // The clip set of the hit sound every part is given.
    std::string VehicleHitTemplate = "vehicle_hit";

    float timeSimulate = 0;  // game seconds since the throw
    bool simulating = false;

private:
    int _totalBreakCount = 0;
    std::vector<bx::Ref<VehicleWheel>> _wheels;
    std::vector<bx::Ref<VehiclePart>> _parts;
    bx::Link<bx::RigidBody> _pushBody;
    bx::Vec3 _pushBodyForce{};  // kept as the template knows it; the vehicle performs no push
    bool _engineBroken = false;
    bx::Ref<bx::AudioSource> _audioEngine;
    VehicleHost* _host = nullptr;
};

// A sound whose pitch rises with a value in [0, 1] and follows the time scale; mutable as a whole.
class EngineAudio : public bx::Component {
public:
    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void Update() override;
    void SetValue(float v);
    void SetMuted(bool m);

    float Pitch() const { return _pitch; }
    float MaxPitch = 5;

private:
    float _pitch = 1;
    float _volume = 1;
    bool _mute = false;
    bx::Ref<bx::AudioSource> _audio;
};

}  // namespace brondix
