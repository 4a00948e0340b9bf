// Levels 1 to 5 as content: each builds with its Map, prop places and coin placers, and a seeded
// throw ends, by rest or by the time limit, with the body in one piece above the ground.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/sim_command.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "game/level/map.h"
#include "sim_output.h"

namespace brondix {
namespace {

nlohmann::json Throw(int level, std::vector<std::string> args) {
    args.insert(args.begin(), {"--json", "--level", std::to_string(level)});
    return test::SimJson(args);
}

TEST(LevelsOneToFive, EachBuildsAndASeededThrowEndsWithTheBodyWhole) {
    struct Case {
        int level;
        std::vector<std::string> args;
        bool ridden = false;  // a ride's own joints stretch as its parts tear away: only the ending is checked
    };
    const Case cases[] = {
        {1, {"--power", "0.7", "--seed", "1"}},
        {2, {"--power", "1", "--seed", "2"}},
        {3, {"--power", "0.3", "--seed", "3", "--character", "2"}},
        {4, {"--power", "0.7", "--seed", "4"}},
        {4, {"--power", "0.7", "--seed", "4", "--vehicle", "0"}, true},
        {5, {"--power", "1", "--seed", "5"}},
    };
    RegisterAllComponents();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        {
            bx::Engine engine;
            auto physics = bx::Physics::Install(engine);
            auto made = bx::Templates::Global().Instantiate(engine.world, "levels/map_" + std::to_string(c.level),
                                                            bx::Vec3{}, bx::Quat{});
            ASSERT_TRUE(made.ok());
            Map* map = made.value()->GetComponent<Map>();
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->MapID, c.level);
            bx::Object* group = map->groupPlacer.get();
            ASSERT_NE(group, nullptr);
            std::set<std::pair<float, float>> spots;
            for (size_t i = 0; i < group->childCount(); ++i) {
                bx::Vec3 at = group->Child(i)->transform.position();
                spots.insert({at.x, at.y});
            }
            EXPECT_GE(spots.size(), 5u);
            EXPECT_GE(map->ShowMap(true), 1) << "prop places";
            engine.world.Clear();
        }
        nlohmann::json j = Throw(c.level, c.args);
        ASSERT_TRUE(j.is_object());
        EXPECT_TRUE(j["end_reason"] == "rest" || j["end_reason"] == "time") << j["end_reason"];
        EXPECT_GT(j["total"].get<int64_t>(), 0);
        EXPECT_LE(j["rest_penetration"].get<double>(), 0.02);
        if (!c.ridden) {
            EXPECT_LE(j["max_joint_gap"].get<double>(), 0.05);
        }
    }
}

}  // namespace
}  // namespace brondix
