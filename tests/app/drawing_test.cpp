// Drawing never reaches the simulation: a run that draws every frame (offscreen, bodies drawn
// between steps) plays exactly as the headless run of the same seed and inputs.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "app/game_session.h"
#include "app/sim_command.h"
#include "engine/physics/physics.h"
#include "game/gameplay/gameplay_controller.h"

namespace brondix {
namespace {

std::string SimOutput(SimOptions o, bool drawn) {
    o.json = true;
    o.offscreen = drawn;
    testing::internal::CaptureStdout();
    int code = RunSim(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return out;
}

TEST(Drawing, ADrawnRunEndsAsTheHeadlessRunOfTheSameSeedAndInputs) {
    struct Case {
        int character;
        float power;
        unsigned seed;
    } cases[] = {{0, 1.0f, 1}, {3, 0.5f, 5}};
    for (const Case& c : cases) {
        SimOptions o;
        o.character = c.character;
        o.power = c.power;
        o.seed = c.seed;
        o.attempts = 2;  // the retry too
        std::string headless = SimOutput(o, false), drawn = SimOutput(o, true);
        ASSERT_FALSE(headless.empty());
        EXPECT_EQ(drawn, headless) << fmt::format("character {} power {} seed {}", c.character, c.power, c.seed);
    }
}

// From the scene's start through the throw to the end panel the game places no body by hand, so
// the physics takes none of them for teleported, drawn or not.
TEST(Drawing, APlainAttemptTeleportsNoBody) {
    for (auto output : {SessionOptions::Output::None, SessionOptions::Output::Offscreen}) {
        SessionOptions so;
        so.output = output;
        so.width = 160;
        so.height = 90;
        auto started = GameSession::Start(so);
        ASSERT_TRUE(started) << started.error();
        std::unique_ptr<GameSession>& session = started.value();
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
