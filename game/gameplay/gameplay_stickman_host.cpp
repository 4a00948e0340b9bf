#include "game/gameplay/gameplay_stickman_host.h"

#include "game/gameplay/gameplay_controller.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

class ControllerHost : public StickmanHost {
public:
    static GameplayController* gc() { return GameplayController::instance; }

    void addScore(float amount, StickScore type) override {
        if (auto* c = gc()) c->addScore(int(amount), type);
    }
    void AddGoal(float amount, GoalType type) override {
        if (auto* c = gc()) c->AddGoal(amount, type);
    }
    bool CheckState(StickState s) override { return gc() ? gc()->CheckState(s) : s == StickState::PREPARE; }
    void EndMove() override {
        if (auto* c = gc()) c->EndMove();
    }
    void StartMove() override {
        if (auto* c = gc()) c->StartMove();
    }
    void RungRungRung() override {
        if (auto* c = gc()) c->RungRungRung();
    }
    void HideEject() override {
        if (auto* c = gc()) c->HideEject();
    }
    bool HasVehicle() override { return gc() && gc()->GetVehicle(); }
    float VehicleTimeSimulate() override { return 0; }
    void SetVehicleEngineBroken() override {}
    bool SlowMoSetting() override { return GameConfig::instance ? GameConfig::instance->slowMo : false; }
    bool SoundSetting() override { return GameConfig::instance ? GameConfig::instance->sound : true; }
    void PlaySound(bx::Object*, float) override {}
    bool IsSoundPlaying(bx::Object*) override { return false; }
    void StopSound(bx::Object*) override {}
    bool PlayVehiclePartHit(bx::Object*) override { return false; }
    void EmitSmoke(bx::Vec3, float) override {}
    void EmitBloodTear(bx::Object*, bx::Vec3) override {}
    void EmitBloodTrail(bx::Object*, bx::Vec3) override {}
};

}  // namespace

StickmanHost& GameplayStickmanHost() {
    static ControllerHost host;
    return host;
}

}  // namespace brondix
