#pragma once
// The character: a ragdoll of fourteen named segments joined by hinges. Posed (kinematic) until
// the throw; then a free ragdoll that scores its flight, flips and injuries. The gameplay
// controller drives it through the virtual members below, which the scripted stand-in body of
// tests/support overrides.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/ragdoll/flight_tracker.h"

namespace bx {
class Joint;
}

namespace brondix {

class StickmanPart;
class StickmanHost;
struct StickManPose;

class Stickman : public bx::Component {
public:
    // The throw: grip, go dynamic, launch with an impulse scaled by the power bar's value in [0, 1].
    virtual void StartSimulate(float power);
    virtual void Eject();
    virtual bool IsSimulating() const { return _isSimulating; }
    // What the camera follows (the reference segment).
    virtual bx::Transform* TransformToFollow();
    virtual float MaxVelo() const { return _flight.maxVelo(); }
    // Seconds of the current flight: each air award stands for half a second in the air, so the
    // figure never exceeds the flight (the bare count would read twice the time).
    virtual float TotalAirTime() const { return _flight.totalAirSeconds(); }
    virtual int TotalFlipCount() const { return _flight.flipCount(); }
    virtual int TotalBoneBreaksCount() const { return int(_brokenParts.size()); }

    static constexpr const char* Head = "head";
    static constexpr const char* Spine1 = "spine1";
    static constexpr const char* Spine2 = "spine2";
    static constexpr const char* Spine3 = "spine3";
    static constexpr const char* ArmLU = "armLU";
    static constexpr const char* ArmLL = "armLL";
    static constexpr const char* ArmRU = "armRU";
    static constexpr const char* ArmRL = "armRL";
    static constexpr const char* LegLU = "legLU";
    static constexpr const char* LegLL = "legLL";
    static constexpr const char* LegRU = "legRU";
    static constexpr const char* LegRL = "legRL";
    static constexpr const char* FootR = "footR";
    static constexpr const char* FootL = "footL";

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    void JoiningHolder();
    void AddArrowForce(float amount);
    bool CheckHolders() const;
    void ZeroVelocity();
    void LimitSpin();
    void FindParts(bx::Object* parent);
    StickmanPart* getStickPart(const std::string& nameFind) const;

    void PartOnHit(StickmanPart* stickPart, int damageScore);
    void PartOnTear(StickmanPart* stickPart);
    // Counts a segment as broken (at most once).
    void AddBrokenPart(const std::string& name);

    void SetBehaviour(int type);
    void SetSpringRelax();
    void SetSpringDefence();
    void SetSpringFly();
    void SetSpringVehicle();
    void SlowMo();
    void Scream(float pitch);
    void StopScream();
    void SetPose(const StickManPose& pose);

    bool IsAlive() const;
    bool IsGrounded() const { return _flight.IsGrounded(); }
    void SetGrounded(bool on) { _flight.SetGrounded(on); }
    bool IsHoldVehicle() const { return _isHoldVehicle; }
    void SetHoldVehicle(bool on) { _isHoldVehicle = on; }
    const std::vector<std::string>& BrokenParts() const { return _brokenParts; }
    const std::vector<std::string>& TearedParts() const { return _tearedParts; }
    float TotalMeters() const { return _flight.totalMeters(); }
    float TimeScale() const;
    void SetTimeScale(float scale);
    const std::vector<StickmanPart*>& parts() const { return _parts; }
    int bevID() const { return _bevID; }
    const FlightTracker& flight() const { return _flight; }
    const std::vector<bx::Vec3>& StickPositions() const { return stickPos; }
    bx::Object* ArrowEndObject() const { return ArrowEnd.get(); }

    // Where score, goals, sounds and effects go; a body given none is idle.
    void SetHost(StickmanHost* host) { _host = host; }
    StickmanHost& host() const;

    // Template settings.
    bx::Link<bx::Object> ArrowStart;
    bx::Link<bx::Object> ArrowEnd;
    std::vector<std::string> Holders;  // paths below the root, in gripping order
    bx::Link<bx::Object> ScreamSound;
    bx::Link<bx::Object> OuchSound;
    std::vector<bx::Vec3> stickPos;

private:
    bx::Routine StartSlowMo(float duration);

    bool _isSimulating = false;
    std::vector<StickmanPart*> _parts;
    std::vector<bx::Ref<bx::Joint>> _holdersJoints;
    std::vector<std::string> _brokenParts;
    std::vector<std::string> _tearedParts;
    float _screamMinPitch = 0.75f;
    float _screamMaxPitch = 1.0f;
    float _slowMoTime = 1.0f;
    std::array<std::string, 2> _bonesToSlowmo{"head", "spine"};
    FlightTracker _flight;  // air, flips, distance, top speed, grounded
    bool _leftVehicle = false;
    bool _isHoldVehicle = false;
    int _bevID = -1;
    bool _isHoldOutAll = false;
    float _checkVelocityEnd = 3.0f;
    float _springForce = 10.0f;
    float _damper = 1.0f;
    // Spin cap of every segment right after the launch, radians per second: the impulse applied
    // off a thin segment's centre would otherwise spin it faster than its hinges can hold.
    float _maxAngularVelocity = 14.0f;
    std::vector<bx::Ref<bx::Object>> _holders;
    bool _slowMoRunning = false;
    StickmanHost* _host = nullptr;
};

}  // namespace brondix
