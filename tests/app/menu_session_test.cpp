// The game as a player goes round it: the menu, a level bought and started from the level list,
// the HUD's way back to the list, and again, all in one session.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/common/game_state.h"
#include "game/gameplay/ingame_ui.h"
#include "game/gameplay/power_bar.h"
#include "game/host/host_activity.h"
#include "game/menus/map_item.h"
#include "game/menus/menu_game.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

class MenuSession : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions so;
        so.scene = kMenuScene;
        session = GameSession::StartOrSay(so, "test");
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->inMenu());
        ASSERT_TRUE(MenuGame::instance);
    }

    MapItem* Tile(int mapID) {
        for (auto& ref : MenuGame::instance->ListMaps)
            if (MapItem* m = ref.get(); m && m->mapID == mapID) return m;
        return nullptr;
    }
    bool ListShown() {
        bx::Object* maps = MenuGame::instance ? MenuGame::instance->panelMaps.get() : nullptr;
        return maps && maps->activeSelf();
    }
    // Runs frames until the scene load asked for has happened and the new scene has started.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) session->Frame();
    }
    void ToMenu() {
        bx::Object* hud = session->engine.world.Find("IngameUI");
        ASSERT_TRUE(hud);
        hud->GetComponent<IngameUI>()->ToMenu();
        Frames();
        ASSERT_TRUE(session->inMenu());
    }

    std::unique_ptr<GameSession> session;
};

TEST_F(MenuSession, BuysAStartsALevelAndComesBackToTheListAgainAndAgain) {
    PlayerData::AddCoin(5000);
    MenuGame::instance->Play();
    MapItem* tile = Tile(1);
    ASSERT_TRUE(tile);
    ASSERT_FALSE(tile->unlocked);
    const int64_t before = PlayerData::Coin();
    const int price = tile->realPrice();
    tile->OpenMap();  // locked behind coins: the question
    MenuGame::instance->ConfirmUnlockMap();
    EXPECT_EQ(PlayerData::Coin(), before - price);
    EXPECT_EQ(PlayerData::LevelBest().value().at(1), 0);

    size_t menuComponents = 0, menuRoots = 0, menuTweens = 0, menuRoutines = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Tile(1)->OpenMap();  // unlocked now: the level starts
        Frames();
        ASSERT_FALSE(session->inMenu());
        GameplayController* gc = session->gameplay();
        ASSERT_TRUE(gc);
        EXPECT_EQ(gc->selectedID(), 1);
        ASSERT_TRUE(gc->currentMap());
        ASSERT_TRUE(gc->stickman());
        if (round == 1) {
            // Left in mid-flight: bodies, contacts, routines and slow motion are all live.
            if (PowerBar* bar = gc->pBar.get()) bar->SetValue(1.0f);
            gc->StartPush();
            Frames(150);
            ASSERT_TRUE(gc->CheckState(GameState::State::SIMULATING));
        }

        ToMenu();
        EXPECT_EQ(session->engine.time.timeScale, 1.0f);
        EXPECT_FALSE(session->gameplay());
        EXPECT_TRUE(ListShown()) << "back from a level, the menu opens on its level list";
        EXPECT_FALSE(GameConfig::instance->isLoadToLevels);
        EXPECT_TRUE(Tile(1)->unlocked) << "the purchase is kept";
        // Nothing of the levels visited stays behind.
        auto& e = session->engine;
        if (round == 0) {
            menuComponents = e.world.componentCount();
            menuRoots = e.world.roots().size();
            menuTweens = e.tweens.count();
            menuRoutines = e.routines.count();
        } else {
            EXPECT_EQ(e.world.componentCount(), menuComponents);
            EXPECT_EQ(e.world.roots().size(), menuRoots);
            EXPECT_EQ(e.tweens.count(), menuTweens);
            EXPECT_EQ(e.routines.count(), menuRoutines);
        }
    }
    EXPECT_EQ(session->engine.world.FindComponents<GameConfig>().size(), 1u) << "one settings object for all scenes";
}

TEST_F(MenuSession, AVideoOfALevelLeftEndsWithItAndPaysNothing) {
    MenuGame::instance->LoadMap(0);
    Frames();
    ASSERT_TRUE(session->gameplay());
    bx::LogCapture log;
    // The reset video plays as an overlay of the level; leaving the level ends it unwatched.
    session->host().SetWindowedVideo(1.0f);
    CallHost("ResetVideo", session->gameplay()->object());
    ToMenu();
    EXPECT_TRUE(log.Contains("host video ended with its scene"));
    Frames(3 * 90);
    EXPECT_EQ(session->host().repliesSent(), 0);
    EXPECT_TRUE(session->inMenu());
}

TEST_F(MenuSession, ALevelThatCannotBePlayedLeadsBackToTheList) {
    bx::LogCapture log;
    MenuGame::instance->LoadMap(21);  // not in the game yet
    Frames(3);
    EXPECT_TRUE(session->inMenu());
    EXPECT_TRUE(ListShown());
    EXPECT_TRUE(log.Contains("level 21 cannot be played"));
}

}  // namespace
}  // namespace brondix
