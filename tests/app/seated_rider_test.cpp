// A rider on a vehicle driving over flat ground sits or stands on it: a segment touches a vehicle
// part that stands on its wheels, so the body counts as grounded and scores no air. Riders that
// hung in their grips a little above the seat scored air for the whole run-up.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "app/game_session.h"
#include "app/sim_command.h"
#include "game/common/global_parameters.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/power_bar.h"
#include "game/ragdoll/stickman.h"

namespace brondix {
namespace {

struct Seat {
    int vehicle, pose, character;
};

// The longest run of frames in the first second and a half after the throw in which the rider was
// not grounded: half a second of it scores air.
int FramesOffTheVehicle(const Seat& seat) {
    SessionOptions so;
    so.character = seat.character;
    so.seed = 1;
    std::unique_ptr<GameSession> session = GameSession::StartOrSay(so, "test");
    if (!session) return -1;
    GameplayController& gc = session->controller();
    if (!ChooseVehicle(*session, seat.vehicle, "test")) return -1;
    for (int i = 0; i < seat.pose; ++i) gc.NextPose();
    session->Frame();
    if (PowerBar* bar = gc.pBar.get()) bar->SetValue(1.0f);
    gc.StartPush();
    int run = 0, longest = 0;
    const int fps = GlobalParameters::TARGET_FRAME_RATE;
    for (int frame = 1; frame <= fps * 3 / 2; ++frame) {
        session->Frame();
        Stickman* s = gc.stickman();
        if (!s) return -1;
        run = s->IsGrounded() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(SeatedRider, SitsOnTheVehicleWhileItDrives) {
    // Vehicles whose riders once floated above the seat, slimmest character to widest.
    const Seat seats[] = {{7, 0, 2}, {7, 1, 1}, {13, 1, 0}, {15, 0, 2}, {9, 1, 3}, {5, 0, 4}, {10, 0, 2}};
    for (const Seat& seat : seats) {
        SCOPED_TRACE(fmt::format("vehicle {} pose {} character {}", seat.vehicle, seat.pose, seat.character));
        EXPECT_LT(FramesOffTheVehicle(seat), GlobalParameters::TARGET_FRAME_RATE / 4);
    }
}

// BRONDIX_SEAT_SWEEP=1 prints the count for every vehicle, pose and character instead (slow).
TEST(SeatedRider, SweepOnRequest) {
    if (!std::getenv("BRONDIX_SEAT_SWEEP")) GTEST_SKIP() << "set BRONDIX_SEAT_SWEEP=1 to sweep every seat";
    for (int v = 0; v <= 18; ++v) {
        if (v == 17) continue;
        for (int pose = 0; pose < 2; ++pose) {
            std::string line = fmt::format("vehicle {:2} pose {}:", v, pose);
            for (int c = 0; c < 5; ++c) line += fmt::format(" {:3}", FramesOffTheVehicle({v, pose, c}));
            std::printf("%s\n", line.c_str());
        }
    }
}

}  // namespace
}  // namespace brondix
