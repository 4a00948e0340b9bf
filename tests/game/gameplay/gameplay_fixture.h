#pragma once
// The gameplay scene on a virtual clock with an in-memory store, the desktop host and the
// scripted stand-in body.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/fx/flying_text.h"
#include "game/fx/register_fx.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/register_gameplay.h"
#include "game/level/register_level.h"
#include "game/host/desktop_host.h"
#include "game/host/register_host.h"
#include "game/lang/register_lang.h"
#include "game/menus/register_menus.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"
#include "game/progress/register_progress.h"
#include "tests/support/scripted_stickman.h"

namespace brondix::test {

class GameplayTest : public bx::test::EngineTest {
protected:
    using State = GameState::State;

    GameplayTest() {
        RegisterProgressComponents();
        RegisterHostComponents();
        RegisterLangComponents();
        RegisterFxComponents();
        RegisterLevelComponents();  // the scene's cloud layers
        RegisterGameplayComponents();
        RegisterMenusComponents();  // the scene's shop panels, coin packs and lucky coins
        RegisterScriptedStickman();
        bx::RegisterMediaComponents();  // the scene's camera and listener
        bx::RegisterAudioComponents();
        PlayerData::Use(&store);
        UseHostActivity(&host);
        bx::Templates::Global().Define("test/stand_in",
                                       {{"name", "Player"}, {"components", {{{"type", "ScriptedStickman"}}}}});
        engine.world.SetSceneLoader(
            [](bx::World& w, const std::string& name) { return bx::Templates::Global().LoadScene(w, name); });
    }
    ~GameplayTest() override {
        engine.world.Clear();
        UseHostActivity(nullptr);
        PlayerData::Use(nullptr);
    }

    // The menu's part: the first-run table of best scores, the settings object, the scene.
    void StartScene(int level = 0, bool seedTables = true) {
        if (seedTables) {
            std::vector<int64_t> best(30, -1);
            best[0] = 0;
            PlayerData::SetLevelBest(best);
        }
        auto* config = Make("GameConfig")->AddComponent<GameConfig>();
        config->connectedMapID = level;
        ASSERT_TRUE(engine.world.LoadSceneNow("Gameplayandroidgame"));
        gc = GameplayController::instance;
        ASSERT_NE(gc, nullptr);
        for (auto& n : gc->ListCharacter) n = "test/stand_in";
        gc->mapTemplatePattern = "test/no_level_{id}";  // the level's bodies need physics: not here
        BeforeStart();
        Frames(1);
        ASSERT_NE(body(), nullptr);
    }
    // After the scene is loaded and before it starts: a test may point the controller elsewhere.
    virtual void BeforeStart() {}
    ScriptedStickman* body() const { return dynamic_cast<ScriptedStickman*>(gc->stickman()); }

    // Launches with the body held at a speed above its rest threshold.
    void Throw(float power = 0.5f) {
        gc->pBar->SetValue(power);
        body()->ForceSpeed(10);
        gc->StartPush();
        Frames(2);
    }
    // The body stops; returns the game time of the frame in which the rest was noticed.
    double Rest() {
        body()->ForceSpeed(0);
        while (!gc->CheckState(State::COUNTENDGAME) && !gc->CheckState(State::ENDGAME)) Frames(1);
        return engine.time.time;
    }
    void Move() {
        body()->ForceSpeed(10);
        Frames(2);
    }
    // Count texts shown since the last call, with the game time of their first frame.
    std::vector<std::pair<std::string, double>> NewCountTexts() {
        std::vector<std::pair<std::string, double>> out;
        for (auto* t : engine.world.FindComponents<FlyingText>()) {
            // Refs, not addresses: a removed text's memory may come back as the next one.
            bool seen = std::any_of(_seen.begin(), _seen.end(), [t](const bx::Ref<FlyingText>& r) { return r.get() == t; });
            if (seen) continue;
            _seen.emplace_back(t);
            out.push_back({t->text, engine.time.time});
        }
        return out;
    }
    void RunUntilEnd(int maxFrames = 20000) {
        for (int i = 0; i < maxFrames && !gc->CheckState(State::ENDGAME); ++i) Frames(1);
    }

    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    DesktopHost host;
    GameplayController* gc = nullptr;

private:
    std::vector<bx::Ref<FlyingText>> _seen;
};

}  // namespace brondix::test
