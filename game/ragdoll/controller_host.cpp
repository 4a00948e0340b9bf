#include "game/ragdoll/stickman_host.h"

namespace brondix {

namespace {

// Until an attempt exists the body is idle: nothing is scored and no state runs.
class IdleHost : public StickmanHost {
public:
    void addScore(float, StickScore) override {}
    void AddGoal(float, GoalType) override {}
    bool CheckState(StickState s) override { return s == StickState::PREPARE; }
    void EndMove() override {}
    void StartMove() override {}
    void RungRungRung() override {}
    void HideEject() override {}
    bool HasVehicle() override { return false; }
    float VehicleTimeSimulate() override { return 0; }
    void SetVehicleEngineBroken() override {}
    bool SlowMoSetting() override { return true; }
    bool SoundSetting() override { return true; }
    void PlaySound(bx::Object*, float) override {}
    bool IsSoundPlaying(bx::Object*) override { return false; }
    void StopSound(bx::Object*) override {}
    bool PlayVehiclePartHit(bx::Object*) override { return false; }
    void EmitSmoke(bx::Vec3, float) override {}
    void EmitBloodTear(bx::Object*, bx::Vec3) override {}
    void EmitBloodTrail(bx::Object*, bx::Vec3) override {}
};

}  // namespace

StickmanHost& ControllerStickmanHost() {
    static IdleHost host;
    return host;
}

}  // namespace brondix
