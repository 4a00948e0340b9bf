// Level 0, PARK STAIRS, as content: what the level's own code relies on is there, and throws
// of every strength end, by rest or by the time limit, with the body in one piece above the ground.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/sim_command.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "game/level/map.h"
#include "game/level/prop_place.h"
#include "sim_output.h"

namespace brondix {
namespace {

// Built as the game builds it: level 0's Map, its prop places with the preset prop standing on
// its place, and coin placers enough for a draw of five, each on a spot of its own.
TEST(ParkStairs, TheBuiltLevelHasItsPlacesPresetPropAndCoinPlacers) {
    RegisterAllComponents();
    bx::Engine engine;
    auto physics = bx::Physics::Install(engine);
    auto made = bx::Templates::Global().Instantiate(engine.world, "levels/map_0", bx::Vec3{}, bx::Quat{});
    ASSERT_TRUE(made.ok());
    Map* map = made.value()->GetComponent<Map>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MapID, 0);
    bx::Object* group = map->groupPlacer.get();
    ASSERT_NE(group, nullptr);
    std::set<std::pair<float, float>> spots;
    for (size_t i = 0; i < group->childCount(); ++i) {
        bx::Vec3 at = group->Child(i)->transform.position();
        spots.insert({at.x, at.y});
    }
    EXPECT_GE(spots.size(), 5u);
    EXPECT_EQ(spots.size(), group->childCount()) << "no two placers on one spot";

    EXPECT_GE(map->ShowMap(true), 1);
    int presets = 0;
    for (const auto& ref : map->_listPlace) {
        ASSERT_TRUE(ref);
        if (Props* prop = ref->CurrentProp()) {
            ++presets;
            EXPECT_GE(prop->propID, 0);
            // It stands where its place is.
            EXPECT_NEAR(prop->object()->transform.position().x, ref->object()->transform.position().x, 1e-3);
        }
    }
    EXPECT_GE(presets, 1);
    engine.world.Clear();
}

nlohmann::json Throw(std::vector<std::string> args) {
    args.insert(args.begin(), {"--json", "--level", "0"});
    return test::SimJson(args);
}

TEST(ParkStairs, ThrowsOfEveryStrengthEndWithTheBodyWhole) {
    struct Case {
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{"--power", "0.3", "--seed", "1"}},
        {{"--power", "0.7", "--seed", "2", "--character", "3"}},
        {{"--power", "1", "--seed", "3", "--character", "4"}},
        {{"--power", "1", "--seed", "4", "--vehicle", "0"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += " " + a;
        SCOPED_TRACE(line);
        nlohmann::json j = Throw(c.args);
        ASSERT_TRUE(j.is_object());
        EXPECT_TRUE(j["end_reason"] == "rest" || j["end_reason"] == "time") << j["end_reason"];
        EXPECT_GT(j["total"].get<int64_t>(), 0);
        // Joints held and no segment sank into the stairs or the lawn.
        EXPECT_LE(j["max_joint_gap"].get<double>(), 0.05);
        EXPECT_LE(j["rest_penetration"].get<double>(), 0.02);
    }
}

}  // namespace
}  // namespace brondix
