// How well the body holds together, read from the physics probes of `sim --json`, on a few of
// the fixed throws (every character, weak to full power; scripts/fidelity_table.py plays all 60).
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/check_content_command.h"
#include "app/command_line.h"
#include "app/sim_command.h"

namespace brondix {
namespace {

struct Throw {
    int character;
    float power;
    int seed;
};

nlohmann::json PlayArgs(std::vector<std::string> args) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    AddSimCommand(app, o);
    args.insert(args.end(), {"--map-template", kTestLevelTemplate});
    EXPECT_EQ(ParseCommandLine(app, args), -1);
    UseShared(o, shared);
    testing::internal::CaptureStdout();
    int code = RunSim(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return nlohmann::json::parse(out, nullptr, false);
}

nlohmann::json Play(const Throw& t) {
    return PlayArgs({"sim", "--json", "--seed", std::to_string(t.seed), "--character", std::to_string(t.character),
                     "--power", fmt::format("{}", t.power)});
}

TEST(Fidelity, JointsHoldAndSegmentsStayOutOfTheGround) {
    // (0, 1, 4) once whipped a shin off its knee within one solver part; (1, 1, 1) is the heaviest
    // figure's full-power launch from the ground.
    const Throw throws[] = {{0, 1.0f, 1}, {1, 0.3f, 2}, {2, 0.7f, 1}, {3, 1.0f, 2},
                            {4, 0.3f, 1}, {0, 1.0f, 4}, {1, 1.0f, 1}};
    for (const Throw& t : throws) {
        SCOPED_TRACE(fmt::format("character {} power {} seed {}", t.character, t.power, t.seed));
        nlohmann::json j = Play(t);
        ASSERT_TRUE(j.is_object());
        // A NaN reads as null, which is no number.
        ASSERT_TRUE(j["max_joint_gap"].is_number() && j["max_penetration"].is_number() &&
                    j["rest_penetration"].is_number() && j["max_spin"].is_number());
        EXPECT_LE(j["max_joint_gap"].get<double>(), 0.05);
        EXPECT_LE(j["max_penetration"].get<double>(), 0.05);
        EXPECT_LE(j["rest_penetration"].get<double>(), 0.02);
        EXPECT_EQ(j["end_reason"], "rest");
        EXPECT_TRUE(j["settle_seconds"].is_number()) << "still moving when the end panel came";
        EXPECT_GT(j["steps"].get<int>(), 0);
    }
}

// Vehicles whose rider or parts once started inside one another or outside a joint's limits: the
// launch then tore knees, grips or hinges apart. One full-power throw each, seated in the first pose.
TEST(Fidelity, RidersAndVehiclesHoldTogetherAtLaunch) {
    const int vehicles[] = {2, 5, 7, 9, 13, 14};
    for (int v : vehicles) {
        SCOPED_TRACE(fmt::format("vehicle {}", v));
        nlohmann::json j = PlayArgs({"sim", "--json", "--seed", "1", "--vehicle", std::to_string(v), "--power", "1"});
        ASSERT_TRUE(j.is_object());
        ASSERT_TRUE(j["max_joint_gap"].is_number() && j["max_penetration"].is_number());
        EXPECT_LE(j["max_joint_gap"].get<double>(), 0.05);
        EXPECT_LE(j["max_penetration"].get<double>(), 0.05);
        EXPECT_GT(j["held_at_launch"].get<int>(), 0);
        // Grips that give way in the first frames mean the rider never rode.
        EXPECT_GT(j["ride_seconds"].get<double>(), 1.0);
    }
}

// Light vehicles with a short wheelbase under a high rider: too much drive reared them onto their
// tails or over backwards, and they crawled to the stairs at walking pace. Driven flat, the rider
// reaches the stairs at the vehicle's full speed.
TEST(Fidelity, LightVehiclesDriveFlatToTheStairs) {
    const std::pair<int, int> seats[] = {{4, 0}, {4, 1}, {1, 1}};  // skateboard both poses, chair waving
    for (auto [v, pose] : seats) {
        SCOPED_TRACE(fmt::format("vehicle {} pose {}", v, pose));
        nlohmann::json j = PlayArgs({"sim", "--json", "--seed", "1", "--vehicle", std::to_string(v), "--pose",
                                     std::to_string(pose), "--power", "1"});
        ASSERT_TRUE(j.is_object());
        EXPECT_GT(j["max_velocity"].get<double>(), 13.0);
    }
}

}  // namespace
}  // namespace brondix
