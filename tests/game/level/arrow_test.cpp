// Arrows, the arrow turret and the arrow shower on small scenes: what an arrow passes, what it
// sticks in, whom it wounds, and what sets the launchers off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "game/level/arrow.h"
#include "game/level/arrow_shower_launcher.h"
#include "game/level/arrows_launcher.h"
#include "game/level/bomb.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_part.h"
#include "game/vehicle/vehicle.h"
#include "projectile_fixture.h"

namespace brondix::test {
namespace {

using nlohmann::json;

// Stands in for the saw where its own class is not built into these tests: the arrow knows a saw
// only by the name its class is registered under.
class StandInSaw : public bx::Component {};

// Records what a struck body scores. It reports the simulation as running and every other state as
// false, so a wound counts even though no throw took place.
class ScoreHost : public StickmanHost {
public:
    // The kind comes first in each pair, the reverse of the argument order of addScore.
    std::vector<std::pair<StickScore, float>> scores;
    void addScore(float amount, StickScore type) override { scores.emplace_back(type, amount); }
    bool CheckState(StickState s) override { return s == StickState::SIMULATING; }
};

class ArrowTest : public HazardTest {
protected:
    // Places an arrow and shoots it at once. With angle 0 it flies towards negative x, so the
    // tests put targets to the left of the starting point. The result is null if the template
    // cannot be built or has no Arrow.
    Arrow* Fire(bx::Vec3 at, float angle = 0) {
        bx::Object* o = Instantiate("hazards/arrow", at, angle);
        Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
        if (a) a->Shoot();
        return a;
    }
    // Child 0 holds the sound of flight and child 1 the sound of a hit. A child without a sound
    // source counts as silent.
    static bool Playing(bx::Object* arrow, int child) {
        auto* s = arrow->Child(size_t(child))->GetComponent<bx::AudioSource>();
        return s && s->isPlaying();
    }
    static bx::FixedJoint* Joint(Arrow* a) { return a->GetComponent<bx::FixedJoint>(); }
};

TEST_F(ArrowTest, FliesOnPastTriggersWheelsSawsAndArrowsThenSticksInTheWallWithoutPushingOrWounding) {
    auto& registry = bx::ComponentRegistry::Global();
    if (!registry.Has("Saw")) registry.Register<StandInSaw>("Saw");
    struct Case {
        const char* what;
        json extra;
        const char* name;
        bool trigger;
    };
    const Case cases[] = {
        {"a trigger", json::array(), "Zone", true},
        {"a wheel", {{{"type", "VehicleWheel"}}}, "Wheel", false},
        {"a saw", {{{"type", "Saw"}}}, "Blade", false},
        {"another arrow", json::array(), "Arrow2", false},
    };
    // Each case gets its own lane 10 units higher. The boxes are 3 high, so neighbouring lanes do
    // not touch.
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The obstacle sits at x = -3, between the start at 2 and the wall at -10. An arrow
        // stopped by it would end far short of the wall and fail the position check.
        bx::Object* obstacle = Box({-3, y, 0}, {1, 3}, c.extra, 0, c.name);
        if (c.trigger) obstacle->GetComponent<bx::Collider>()->SetTrigger(true);
        Box({-10, y, 0}, {1, 3}, json::array(), 0, "Wall");
        Arrow* a = Fire({2, y, 0});
        ASSERT_TRUE(a);
        EXPECT_TRUE(Playing(a->object(), 0));
        Seconds(0.4);
        EXPECT_FALSE(a->_isFlying);
        // Stuck at the wall's face (the probe reaches 1.25 ahead of the arrow), fixed in space.
        float x = a->transform().position().x;
        EXPECT_GT(x, -9.5f - 0.1f);
        EXPECT_LT(x, -9.5f + Arrow::PROBE_LENGTH + 2.0f);
        ASSERT_TRUE(Joint(a));
        // A joint without a connected body holds the arrow to a point in space, so the arrow stays
        // put without acting on the wall.
        EXPECT_EQ(Joint(a)->connectedBody(), nullptr);
        EXPECT_TRUE(Playing(a->object(), 1));
        Seconds(0.3);
        // The arrow must not slide or sag after it has stuck.
        EXPECT_NEAR(a->transform().position().x, x, 0.02f);
        y += 10;
    }
    // These lists cover all four cases together: nothing passed or struck here may count towards a
    // goal or cause a vibration.
    EXPECT_TRUE(host.goals.empty());
    EXPECT_EQ(host.rungs, 0);
}

TEST_F(ArrowTest, StrikesASegmentFor150AndOneArrowsGoalButOnlyPushesAPlainBody) {
    // A segment of a real body, standing still before its throw.
    auto made = bx::Templates::Global().Instantiate(engine.world, "characters/stickman_0", bx::Vec3{0, 0, 0}, bx::Quat{});
    ASSERT_TRUE(made.ok());
    ScoreHost stickHost;
    // The score host has to be in place before the arrow lands, or the wound would not be
    // recorded.
    made.value()->GetComponent<Stickman>()->SetHost(&stickHost);
    bx::Object* spine = made.value()->FindDeep("spine2");
    ASSERT_TRUE(spine);
    bx::Vec3 s = spine->transform.position();
    // The shot starts 4 units to the right of the spine segment and at its height, so it meets
    // that segment head on.
    Arrow* a = Fire({s.x + 4, s.y, 0});
    Seconds(0.2);
    EXPECT_FALSE(a->_isFlying);
    ASSERT_TRUE(Joint(a));
    // The arrow is joined to the segment's own body and moves along with it.
    EXPECT_EQ(Joint(a)->connectedBody(), spine->GetComponent<bx::RigidBody>());
    EXPECT_EQ(host.GoalSum(GoalType::Arrows), 1);
    EXPECT_EQ(host.rungs, 1);
    bool wounded = false;
    // The body may score for other things too, so the test looks for one Break score of exactly
    // 150 anywhere in the list.
    for (auto& [type, amount] : stickHost.scores) wounded = wounded || (type == StickScore::Break && amount == 150);
    EXPECT_TRUE(wounded) << "the segment took no wound of 150";

    // A free body (a vehicle part, a crate) is pushed along the arrow's flight; no goal, no vibration.
    bx::Object* crate = Box({0, 20, 0}, {0.6, 0.6}, json::array(), 1);
    Arrow* b = Fire({4, 20, 0});
    Seconds(0.2);
    EXPECT_FALSE(b->_isFlying);
    EXPECT_EQ(Joint(b)->connectedBody(), crate->GetComponent<bx::RigidBody>());
    bx::Vec3 v = crate->GetComponent<bx::RigidBody>()->velocity();
    // The arrow flies towards negative x, so the push has to be strong in that direction and
    // almost nil upwards.
    EXPECT_LT(v.x, -50);
    EXPECT_NEAR(v.y, 0, 1);
    // Both counts are still the 1 earned by the segment; the crate added nothing.
    EXPECT_EQ(host.GoalSum(GoalType::Arrows), 1);
    EXPECT_EQ(host.rungs, 1);
}

TEST_F(ArrowTest, SetsABombOffAndLeavesPlayWithoutAHitSound) {
    // There is no floor in this scene. Without gravity the crate and the box stay level with the
    // arrow's path.
    physics->SetGravity({0, 0, 0});
    bx::Object* tnt = Instantiate("props/prop_5", {-4, 0, 0});
    Bomb* bomb = tnt->GetComponentInChildren<Bomb>();
    ASSERT_TRUE(bomb);
    // The box is behind the explosive as seen from the arrow, which stops at the crate. Its speed
    // at the end can thus come from the blast alone.
    bx::Object* neighbour = Box({-6, 0.45f, 0}, {0.5, 0.5}, json::array(), 1);
    Arrow* a = Fire({1, 0.45f, 0});
    Seconds(0.2);
    EXPECT_TRUE(bomb->spent());
    EXPECT_FALSE(a->_isFlying);
    // The spent arrow is moved far below the scene and not destroyed, so its pointer can still be
    // used here.
    EXPECT_LT(a->transform().position().y, -900);
    EXPECT_FALSE(Playing(a->object(), 1));
    EXPECT_TRUE(bomb->object()->Child(0)->GetComponent<bx::AudioSource>()->isPlaying());
    // The hit counts towards the explosives goal and not the arrows goal, although an arrow caused
    // it.
    EXPECT_EQ(host.GoalSum(GoalType::TNT), 1);
    EXPECT_EQ(host.GoalSum(GoalType::Arrows), 0);
    EXPECT_EQ(host.bombBlasts.size(), 1u);
    ASSERT_EQ(host.shakes.size(), 1u);
    EXPECT_FLOAT_EQ(host.shakes[0].first, 0.4f);
    EXPECT_FLOAT_EQ(host.shakes[0].second, 0.75f);
    // The blast threw the box beside the crate away from it.
    EXPECT_LT(neighbour->GetComponent<bx::RigidBody>()->velocity().x, -1);
}

TEST_F(ArrowTest, TheTurretFiresItsPackOneByOneForASegmentOnlyAndIsArmedAgainOnActivation) {
    bx::Object* turret = Instantiate("props/prop_9", {0, 0, 0});
    auto* launcher = turret->GetComponent<ArrowsLauncher>();
    ASSERT_TRUE(launcher);
    ASSERT_EQ(launcher->_pack.size(), 5u);
    Frames(2);
    // Counts the arrows more than half a unit from their resting places in the barrel. Local
    // positions are compared, so the turret's own place does not matter.
    auto flown = [&] {
        int n = 0;
        for (size_t i = 0; i < launcher->_pack.size(); ++i)
            n += (launcher->_pack[i]->transform().localPosition() - launcher->_packPos[i]).Length() > 0.5f;
        return n;
    };
    // A vehicle part in the zone sets nothing off.
    bx::Object* part = Box({-6, 2, 0}, {0.5, 0.5}, {{{"type", "VehiclePart"}}}, 1, "Part");
    Seconds(0.3);
    EXPECT_TRUE(launcher->armed());
    EXPECT_EQ(flown(), 0);
    // The part is removed so that what follows can be put down to the segment alone.
    engine.world.Destroy(part);
    // A segment does: the first arrow at once, the rest a quarter second apart.
    bx::Object* segment = Box({-6, 8, 0}, {0.3, 0.5}, {{{"type", "StickmanPart"}}}, 1, "Segment");
    // The segment starts above the zone and needs some frames to fall in. The loop ends on the
    // frame that sets the turret off, so the waits below are measured from the first shot.
    for (int f = 0; f < 20 && launcher->armed(); ++f) Frames(1);
    EXPECT_FALSE(launcher->armed());
    // A freshly fired arrow needs one frame to travel the half unit that counts as flown.
    Frames(1);
    EXPECT_EQ(flown(), 1);
    Seconds(0.3);
    EXPECT_EQ(flown(), 2);
    // About 1.3 seconds have now passed, and the fifth arrow was due after 4 * 0.25 = 1 second.
    Seconds(1.0);
    EXPECT_EQ(flown(), 5);
    // A segment left in the zone could set the turret off again as soon as it is armed.
    engine.world.Destroy(segment);
    Frames(1);
    // Switching the turret off and on returns the arrows to their resting places and arms it
    // again.
    turret->SetActive(false);
    turret->SetActive(true);
    EXPECT_TRUE(launcher->armed());
    EXPECT_EQ(flown(), 0);
    Seconds(0.5);
    EXPECT_EQ(flown(), 0) << "the pack waits in the barrel for the next segment";
    for (auto& a : launcher->_pack) {
        EXPECT_FALSE(a->_isFlying);
        // Waiting arrows are kinematic, so gravity cannot pull them out of the barrel.
        EXPECT_TRUE(a->GetComponent<bx::RigidBody>()->isKinematic());
    }
}

// Two results are checked apart: whether arrows fell and whether the shower is used up. A plain
// body uses it up without a single arrow. Before the throw even a segment does neither, so the
// shower is kept for the real run.
TEST_F(ArrowTest, TheShowerIsUsedUpByTheFirstColliderAndFiresOnlyForTheBodyOrItsRideWhileSimulating) {
    struct Case {
        const char* what;
        json extra;
        bool childOfPart;
        GameState::State state;
        size_t arrows;
        bool spent;
    };
    const Case cases[] = {
        {"a segment", {{{"type", "StickmanPart"}}}, false, GameState::State::SIMULATING, 15, true},
        {"a vehicle part", {{{"type", "VehiclePart"}}}, false, GameState::State::SIMULATING, 15, true},
        {"a child of a vehicle part", json::array(), true, GameState::State::SIMULATING, 15, true},
        {"a plain body", json::array(), false, GameState::State::SIMULATING, 0, true},
        {"a segment before the throw", {{{"type", "StickmanPart"}}}, false, GameState::State::PREPARE, 0, false},
    };
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is set before the shower and the intruder exist, so no contact can be judged
        // by the state of the previous case.
        host.state = c.state;
        auto* shower = Instantiate("hazards/arrow_shower", {0, y, 0})->GetComponent<ArrowShowerLauncher>();
        bx::Object* first = Box({-8, y, 0}, {0.5, 0.5}, c.extra, 1, "Intruder");
        // The box itself has no VehiclePart; its parent does. The shower must therefore look up
        // the hierarchy to recognise a ride.
        if (c.childOfPart) {
            bx::Object* parent = Make("Ride");
            parent->transform.SetPosition({-8, y, 0});
            parent->AddComponent<VehiclePart>();
            first->SetParent(parent);
        }
        Seconds(1.0);
        EXPECT_EQ(shower->_launchedArrow.size(), c.arrows);
        EXPECT_EQ(!shower->_canRain, c.spent);
        if (c.spent) {
            // Used up: a segment coming after sets off nothing more.
            size_t before = shower->_launchedArrow.size();
            Box({-6, y + 3, 0}, {0.3, 0.5}, {{{"type", "StickmanPart"}}}, 1, "Late");
            Seconds(1.0);
            // The list may shrink as arrows leave play, but it must not grow, so the check allows
            // fewer and not more.
            EXPECT_LE(shower->_launchedArrow.size(), before);
            EXPECT_FALSE(shower->_canRain);
        }
        // A wide gap keeps the arrows and late segments of one case out of the next one's zone.
        y += 60;
    }
}

}  // namespace
}  // namespace brondix::test
