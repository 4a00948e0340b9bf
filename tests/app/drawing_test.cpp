// Drawing never reaches the simulation.
#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "engine/physics/physics.h"
#include "game/gameplay/gameplay_controller.h"

namespace brondix {
namespace {

// From the scene's start through the throw to the end panel the game places no body by hand, so
// the physics takes none of them for teleported, drawn or not.
TEST(Drawing, APlainAttemptTeleportsNoBody) {
    for (auto output : {SessionOptions::Output::None, SessionOptions::Output::Offscreen}) {
        SessionOptions so;
        so.output = output;
        so.width = 160;
        so.height = 90;
        std::string error;
        auto session = GameSession::Start(so, error);
        ASSERT_TRUE(session) << error;
        GameplayController& gc = session->controller();
        if (PowerBar* bar = gc.pBar.get()) bar->SetValue(1);
        gc.StartPush();
        for (int i = 0; i < 90 * 60 && !gc.CheckState(GameState::State::ENDGAME); ++i) session->Frame();
        EXPECT_TRUE(gc.CheckState(GameState::State::ENDGAME));
        EXPECT_GT(session->physics().stepCount(), 100u);
        EXPECT_EQ(session->physics().teleportCount(), 0u)
            << (output == SessionOptions::Output::None ? "headless" : "drawn");
    }
}

}  // namespace
}  // namespace brondix
