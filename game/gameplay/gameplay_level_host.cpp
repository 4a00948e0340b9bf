#include "game/gameplay/gameplay_level_host.h"

#include "game/gameplay/gameplay_controller.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

class ControllerLevelHost : public LevelHost {
public:
    static GameplayController* gc() { return GameplayController::instance; }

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
};

}  // namespace

LevelHost& GameplayLevelHost() {
    static ControllerLevelHost host;
    return host;
}

}  // namespace brondix
