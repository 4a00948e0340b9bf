// Level 0, PARK STAIRS, as content: what the level's own code relies on is in the file, and throws
// of every strength end, by rest or by the time limit, with the body in one piece above the ground.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "app/sim_command.h"

namespace brondix {
namespace {

nlohmann::json LevelFile() {
    std::ifstream in(std::string(BRONDIX_CONTENT_DIR) + "/levels/map_0.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

const nlohmann::json* Component(const nlohmann::json& object, const char* type) {
    if (object.contains("components"))
        for (const auto& c : object["components"])
            if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(ParkStairs, TheLevelCarriesItsMapPropPlacesAndEnoughDistinctCoinPlacers) {
    nlohmann::json level = LevelFile();
    ASSERT_TRUE(level.is_object());
    const nlohmann::json* map = Component(level, "Map");
    ASSERT_NE(map, nullptr) << "the root carries the Map";
    EXPECT_EQ((*map)["MapID"], 0);

    size_t places = 0;
    const nlohmann::json* group = nullptr;
    for (const auto& child : level["children"]) {
        if (Component(child, "PropPlace")) ++places;
        if (child["name"] == (*map)["groupPlacer"]) group = &child;
    }
    EXPECT_GE(places, 1u);
    ASSERT_NE(group, nullptr) << "groupPlacer names a child of the root";
    // A draw may ask for five coins, each on a placer of its own.
    std::set<std::pair<double, double>> spots;
    for (const auto& placer : (*group)["children"])
        spots.insert({placer["position"][0].get<double>(), placer["position"][1].get<double>()});
    EXPECT_GE(spots.size(), 5u);
    EXPECT_EQ(spots.size(), (*group)["children"].size()) << "no two placers on one spot";
}

nlohmann::json Throw(std::vector<std::string> args) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    AddSimCommand(app, o);
    args.insert(args.begin(), {"sim", "--json", "--level", "0"});
    EXPECT_EQ(ParseCommandLine(app, args), -1);
    UseShared(o, shared);
    testing::internal::CaptureStdout();
    int code = RunSim(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return nlohmann::json::parse(out, nullptr, false);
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
