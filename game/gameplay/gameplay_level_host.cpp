/*
 * Passes what a level asks for or reports on to the gameplay controller, and through it to the
 * HUD, the particles and the camera. The controller is looked up afresh on each call, so the
 * single host object can outlive a scene and serves whichever controller is current. Commands do
 * nothing when the controller or the part they need is absent, while queries answer with a fixed
 * default.
 */
#include "game/gameplay/gameplay_level_host.h"

#include "game/fx/camera_follow.h"
#include "game/fx/particle_controller.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

class ControllerLevelHost : public LevelHost {
public:
    static GameplayController* gc() { return GameplayController::instance; }

    // Hands out the controller's own list, not a copy, so the pointer is good only while that
    // controller lives.
    std::vector<bx::Ref<Props>>* listPlacedProps() override { return gc() ? &gc()->listPlacedProps : nullptr; }
    std::string GetProps(int propID) override { return gc() ? gc()->GetProps(propID) : std::string{}; }
    void PlaceProp(int propID, PropPlace& place) override {
        if (auto* c = gc()) c->PlaceProp(propID, &place);
    }
    void ShowPropList(PropPlace& place) override {
        if (auto* c = gc()) c->ShowPropList(place);
    }
    void ShowCoinEatOnMap(bx::Vec3 spawnPosition) override {
        if (auto* c = gc()) c->CoinPickedUp(spawnPosition);
    }
    bool SoundSetting() override { return GameConfig::instance ? GameConfig::instance->sound : true; }

    // Without a controller the game counts as being in PREPARE, so that state alone answers true.
    bool CheckState(GameState::State s) override { return gc() ? gc()->CheckState(s) : s == GameState::State::PREPARE; }
    void AddGoal(float amount, GoalType type) override {
        if (auto* c = gc()) c->AddGoal(amount, type);
    }
    void RungRungRung() override {
        if (auto* c = gc()) c->RungRungRung();
    }
    void EmitBombParticle(bx::Vec3 position, float duration) override {
        if (ParticleController* p = gc() ? gc()->particleCtrller.get() : nullptr) p->EmitBombParticle(nullptr, position, duration);
    }
    void EmitMeteorParticle(bx::Vec3 position, float duration) override {
        if (ParticleController* p = gc() ? gc()->particleCtrller.get() : nullptr)
            p->EmitMeteorParticle(nullptr, position, duration);
    }
    void Shake(float duration, float strength) override {
        if (CameraFollow* cam = gc() ? gc()->Camera.get() : nullptr) cam->Shake(duration, strength);
    }
};

}  // namespace

LevelHost& GameplayLevelHost() {
    static ControllerLevelHost host;
    return host;
}

}  // namespace brondix
