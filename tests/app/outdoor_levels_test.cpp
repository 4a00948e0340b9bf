// Levels 6 to 10 as content: each builds with its Map, coin placers and the mechanisms it is built
// around, the jaws' crushers meet in pairs, and seeded throws on foot and on a ride end by rest or
// by the time limit.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <set>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/sim_command.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "game/level/bang_chuyen.h"
#include "game/level/bouncy.h"
#include "game/level/fan.h"
#include "game/level/fit_ball_bouncy.h"
#include "game/level/map.h"
#include "game/level/meteor_generator.h"
#include "game/level/pendulum.h"
#include "game/level/piston.h"
#include "game/level/wind.h"
#include "sim_output.h"

namespace brondix {
namespace {

template <class T>
size_t Count(const bx::Object* root) {
    return root->GetComponentsInChildren<T>(true).size();
}

// A Swinger can turn up in a search for Pendulum, so the cast drops it from this count. Three
// plain pendulums beside two swingers give 3, not 5.
size_t Pendulums(const bx::Object* root) {
    size_t n = 0;
    for (Pendulum* p : root->GetComponentsInChildren<Pendulum>(true)) n += dynamic_cast<Swinger*>(p) == nullptr;
    return n;
}

// One row per level. A need is a lower bound, so adding mechanisms to a level keeps its row
// passing, while dropping below `least` fails with `what` as the message.
struct Level {
    int id;
    // The mechanisms it is built around, each with the least count it needs.
    struct Need {
        const char* what;
        std::function<size_t(const bx::Object*)> count;
        size_t least;
    };
    std::vector<Need> needs;
};

// The table is built once, on the first call, and both the build test and the throw test walk it,
// so a row added here is also thrown twice.
const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = {
        {6, {{"conveyor", Count<BangChuyen>, 3}, {"swinger", Count<Swinger>, 3}}},
        {7, {{"piston", Count<Piston>, 6}}},
        {8, {{"bumper", Count<Bouncy>, 6}, {"fit ball", Count<FitBallBouncy>, 3}}},
        {9, {{"meteor rain", Count<MeteorGenerator>, 1}}},
        {10, {{"pendulum", Pendulums, 3}, {"fan", Count<Fan>, 3}, {"wind", Count<Wind>, 3}}},
    };
    return levels;
}

TEST(OutdoorLevels, EachBuildsWithItsMapPlacersAndMechanisms) {
    RegisterAllComponents();
    for (const Level& level : Levels()) {
        SCOPED_TRACE(level.id);
        // A fresh engine for each level keeps one level's objects out of the next one's counts.
        // The physics handle is declared after the engine, so it is destroyed before it.
        bx::Engine engine;
        auto physics = bx::Physics::Install(engine);
        auto made = bx::Templates::Global().Instantiate(engine.world, "levels/map_" + std::to_string(level.id),
                                                        bx::Vec3{}, bx::Quat{});
        // A failed ASSERT leaves the whole test, so the levels after a broken one go unchecked in
        // that run.
        ASSERT_TRUE(made.ok()) << made.error();
        bx::Object* root = made.value();
        Map* map = root->GetComponent<Map>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->MapID, level.id);
        ASSERT_NE(map->groupPlacer.get(), nullptr);
        // The set folds placers with exactly equal x and y into one entry and ignores z. Six
        // placers with two at the same point leave 5 spots against 6 children: the minimum of five
        // holds, but the equality check below fails.
        std::set<std::pair<float, float>> spots;
        for (size_t i = 0; i < map->groupPlacer->childCount(); ++i) {
            bx::Vec3 at = map->groupPlacer->Child(i)->transform.position();
            spots.insert({at.x, at.y});
        }
        EXPECT_GE(spots.size(), 5u);
        EXPECT_EQ(spots.size(), map->groupPlacer->childCount()) << "no two placers on one spot";
        EXPECT_GE(map->ShowMap(true), 1);
        for (const Level::Need& need : level.needs) EXPECT_GE(need.count(root), need.least) << need.what;
        engine.world.Clear();
    }
}

// A jaw is two crushers on one closing line, facing each other, on one clock, so they meet.
TEST(OutdoorLevels, TheJawsCrushersMeetInPairsOnOneClock) {
    RegisterAllComponents();
    bx::Engine engine;
    auto physics = bx::Physics::Install(engine);
    auto made = bx::Templates::Global().Instantiate(engine.world, "levels/map_7", bx::Vec3{}, bx::Quat{});
    ASSERT_TRUE(made.ok()) << made.error();
    std::vector<Piston*> pistons = made.value()->GetComponentsInChildren<Piston>(true);
    ASSERT_EQ(pistons.size() % 2, 0u);
    // Each piston takes its turn as `a`, so a pair is tested from both sides.
    for (Piston* a : pistons) {
        int mates = 0;
        for (Piston* b : pistons) {
            if (a == b) continue;
            bx::Vec3 d = b->object()->transform.position() - a->object()->transform.position();
            // The turned local up axis is the way the block grows. Its cross product with `d` is
            // b's distance from a's line: with `ua` (1, 0), a base at (4, 0) gives 0 and stays,
            // one at (4, 1) gives 1 and is skipped. The other limit, 100, is a squared distance,
            // so 10 units.
            bx::Vec3 ua = a->object()->transform.rotation() * bx::Vec3{0, 1, 0};
            bx::Vec3 ub = b->object()->transform.rotation() * bx::Vec3{0, 1, 0};
            // On one closing line: b's base lies along a's growth, a short way off.
            if (std::abs(d.x * ua.y - d.y * ua.x) > 1e-2 || d.x * d.x + d.y * d.y > 100) continue;
            ++mates;
            EXPECT_EQ(a->Time, b->Time);
            EXPECT_EQ(a->Delay, b->Delay);
            // Facing each other: the blocks grow towards one another.
            EXPECT_NEAR(ua.x * ub.x + ua.y * ub.y, -1, 1e-3);
            // Opposite directions alone would also fit two crushers standing back to back. With
            // `ua` (1, 0) and b at (-4, 0) this product is -4, and the check fails.
            EXPECT_GT(d.x * ua.x + d.y * ua.y, 0);
        }
        // Zero mates means a crusher without a partner; two or more mean another pair stands too
        // close on the same line.
        EXPECT_EQ(mates, 1) << a->object()->Path();
    }
    engine.world.Clear();
}

nlohmann::json Throw(std::vector<std::string> args) {
    args.insert(args.begin(), "--json");
    return test::SimJson(args);
}

TEST(OutdoorLevels, SeededThrowsEndByRestOrTime) {
    for (const Level& level : Levels()) {
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{"--power", "1"}, std::vector<std::string>{"--power", "0.7", "--vehicle", "0"}}) {
            // The level's number doubles as the seed, so a failing throw can be repeated from the
            // traced line.
            std::vector<std::string> args = {"--level", std::to_string(level.id), "--seed", std::to_string(level.id)};
            args.insert(args.end(), extra.begin(), extra.end());
            std::string line;
            for (const auto& a : args) line += " " + a;
            SCOPED_TRACE(line);
            nlohmann::json j = Throw(args);
            // This stops the test before the keys below are looked up in something that is not an
            // object.
            ASSERT_TRUE(j.is_object());
            EXPECT_TRUE(j["end_reason"] == "rest" || j["end_reason"] == "time") << j["end_reason"];
            EXPECT_GT(j["total"].get<int64_t>(), 0);
        }
    }
}

}  // namespace
}  // namespace brondix
