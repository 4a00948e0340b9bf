/*
 * Carries the vehicle's score, goals and effects to whichever gameplay controller is current at
 * the moment of the call, and drops them when there is none. Sounds take another route, through
 * the body's host, so vehicle and body share one way of finding or creating a sound's player. The
 * host holds no state, which lets a single static object serve any number of vehicles.
 */
#include "game/gameplay/gameplay_vehicle_host.h"

#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/gameplay_stickman_host.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

class ControllerVehicleHost : public VehicleHost {
public:
    static GameplayController* gc() { return GameplayController::instance; }

    void addScore(int amount, ScoreType type) override {
        if (auto* c = gc()) c->addScore(amount, type);
    }
    void AddGoal(float amount, GoalType type) override {
        if (auto* c = gc()) c->AddGoal(amount, type);
    }
    bool SoundSetting() override { return GameConfig::instance ? GameConfig::instance->sound : true; }
    void PlaySound(bx::Object* source, float volume) override {
        // The same random-clip sounds as the body's (silent with the sound setting off).
        GameplayStickmanHost().PlaySound(source, volume);
    }
    void EmitGears(bx::Vec3 position, float duration) override {
        if (auto* p = particles()) p->EmitGearParticle(nullptr, position, duration);
    }
    void EmitSmoke(bx::Vec3 position, float duration) override {
        if (auto* p = particles()) p->EmitSmokeParticle(nullptr, position, duration);
    }

private:
    // Checks both the controller and its particle reference, as either may be absent; the emit
    // methods then do nothing.
    static ParticleController* particles() { return gc() ? gc()->particleCtrller.get() : nullptr; }
};

}  // namespace

VehicleHost& GameplayVehicleHost() {
    static ControllerVehicleHost host;
    return host;
}

}  // namespace brondix
