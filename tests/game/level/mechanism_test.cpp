// The moving mechanisms: pistons sink and rise with their colliders, pendulums swing about the
// right centre.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/level/pendulum.h"
#include "game/level/piston.h"
#include "hazard_fixture.h"

namespace brondix {
namespace {

using MechanismTest = test::HazardTest;

// The box is 2 high with its centre at 1, so it stands on y = 0 and its top is at 2 while the
// object's scale is 1. A piston that shrinks the object's height therefore lowers the top and
// leaves the foot in place.
TEST_F(MechanismTest, APistonSinksToNothingAndRisesCarryingWhatLiesOnIt) {
    bx::Object* block = Make("Piston");
    auto* box = block->AddComponent<bx::BoxCollider>();
    box->SetSize({2, 2, 1});
    box->SetCenter({0, 1, 0});
    auto* piston = block->AddComponent<Piston>();
    EXPECT_TRUE(block->GetComponent<Ground>() == piston) << "a piston is ground";
    bx::RigidBody* rider = Box("Rider", {0, 2.2f, 0});

    float lowest = 10, highest = -10, lowestRider = 10;
    // One leg is a rest plus a move. The loop samples four legs at 90 frames a second, enough to
    // sink and rise again, so the rider's last height can be compared with its lowest.
    const float leg = piston->Delay + piston->Time;
    for (int f = 0; f < int(4 * leg * 90); ++f) {
        Frames(1);
        lowest = std::min(lowest, box->bounds().max.y);
        highest = std::max(highest, box->bounds().max.y);
        lowestRider = std::min(lowestRider, rider->position().y);
    }
    EXPECT_LT(lowest, 0.1f) << "its top sinks to the ground";
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_LT(lowestRider, 0.5f) << "what lay on it sank with it";
    EXPECT_GT(rider->position().y, lowestRider + 0.5f) << "and rose again";

    // Switched off and on (a new attempt), it starts from its full height.
    block->SetActive(false);
    block->SetActive(true);
    // Switching off in mid-stroke must not leave a shrunken block, so the scale is read at once,
    // before a frame can move it.
    EXPECT_EQ(block->transform.localScale().y, 1);
}

TEST_F(MechanismTest, PendulumsSwingAboutTheirCentre) {
    struct Case {
        const char* what;
        bool swinger;
        float parentTilt;
        float low, high;  // world turn at the two ends of the swing
    };
    // The swing is expected in world angles, so the arm's tilt is added: a swinger turns 20
    // degrees each way, and on an arm tilted 25 that gives 25 - 20 = 5 and 25 + 20 = 45.
    const Case cases[] = {
        {"a pendulum", false, 0, -30, 30},
        {"a swinger on a tilted arm", true, 25, 5, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bx::Object* arm = Make("Arm");
        arm->transform.SetLocalEulerAngles({0, 0, c.parentTilt});
        bx::Object* bob = Make("Bob", arm);
        if (c.swinger)
            bob->AddComponent<Swinger>();
        else
            bob->AddComponent<Pendulum>();
        float lo = 1000, hi = -1000;
        for (int f = 0; f < 2 * 2 * 90 + 10; ++f) {
            Frames(1);
            // The angle is wrapped to a signed one, so that a swing to -30 is not read as 330 and
            // taken for the highest value.
            float z = bx::WrapAngle(bob->transform.eulerAngles().z);
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        EXPECT_NEAR(lo, c.low, 0.5f);
        EXPECT_NEAR(hi, c.high, 0.5f);
    }
}

}  // namespace
}  // namespace brondix
