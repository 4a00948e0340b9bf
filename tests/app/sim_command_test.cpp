// The headless runner end to end with the stand-in body: its figures, retries and time limit.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/sim_command.h"
#include "engine/core/templates.h"
#include "game/gameplay/power_bar.h"
#include "unwritable_file.h"

namespace brondix {
namespace {

// What one run leaves behind: the exit code, one parsed object per non-empty line of standard
// output, and the raw error text for failure messages.
struct SimRun {
    int code;
    std::vector<nlohmann::json> attempts;
    std::string err;
};

// Runs the command in this process but through the real argument parser, so option names and
// defaults are tested too. ParseCommandLine must return -1 here, the value with which the run goes
// ahead. Any non-empty output line that is not JSON makes the parse throw and fails the test.
SimRun Sim(std::vector<std::string> args) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    CLI::App* sim = AddSimCommand(app, o);
    args.insert(args.begin(), "sim");
    EXPECT_EQ(ParseCommandLine(app, args), -1);
    EXPECT_TRUE(sim->parsed());
    // Must follow the parsing, which is what fills the shared options.
    UseShared(o, shared);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = RunSim(o);
    std::string out = testing::internal::GetCapturedStdout();
    SimRun r{code, {}, testing::internal::GetCapturedStderr()};
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) r.attempts.push_back(nlohmann::json::parse(line));
    return r;
}

TEST(SimCommandTest, AttemptsReportTheirFiguresAndAreRepeatable) {
    std::vector<std::string> args{"--double", "--json", "--attempts", "3", "--seed", "7", "--power", "0.8"};
    SimRun r = Sim(args);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.attempts.size(), 3u);
    // A running balance: each attempt must report the coins of the one before it plus its own
    // earnings, so a credit lost or doubled anywhere shows from that attempt on.
    int64_t coins = 100;  // the first run's coins
    for (const auto& a : r.attempts) {
        for (const char* key : {"level", "character", "vehicle", "pose", "power", "seed", "end_reason", "game_seconds",
                                "total", "air", "flip", "damage", "break", "tear", "vehicle_score", "air_time",
                                "flips", "bones", "parts", "coins_paid", "coins", "best", "new_best", "goal"})
            EXPECT_TRUE(a.contains(key)) << key;
        for (const char* key : {"rung", "kind", "once", "banked", "met"}) EXPECT_TRUE(a["goal"].contains(key)) << key;
        EXPECT_EQ(a["end_reason"], "rest");
        EXPECT_GT(a["total"].get<int64_t>(), 0);
        EXPECT_EQ(a["total"].get<int64_t>(), a["air"].get<int64_t>() + a["flip"].get<int64_t>() +
                                                 a["damage"].get<int64_t>() + a["break"].get<int64_t>() +
                                                 a["tear"].get<int64_t>() + a["vehicle_score"].get<int64_t>());
        // The division comes first and drops the remainder, so coins are paid in steps of 50: a
        // total of 1000 gives 1000 / 45 = 22, then 1100 coins.
        EXPECT_EQ(a["coins_paid"].get<int64_t>(), (a["total"].get<int64_t>() * 1 / 45) * 50);
        // A met goal's reward counts twice in the balance, an unmet one not at all. Coins picked
        // up on the level are worth 10 each.
        int64_t reward = a["goal"]["met"].get<bool>() ? 2 * a["goal"]["reward"].get<int64_t>() : 0;
        coins += a["coins_paid"].get<int64_t>() + reward + 10 * a["level_coins"].get<int64_t>();
        EXPECT_EQ(a["coins"].get<int64_t>(), coins);
        EXPECT_GE(a["best"].get<int64_t>(), a["total"].get<int64_t>());
    }
    // The first goal (1000 points) is met by a strong throw; the ladder moves on.
    EXPECT_TRUE(r.attempts[0]["goal"]["met"].get<bool>());
    EXPECT_EQ(r.attempts[0]["goal"]["next"]["kind"], 2);
    EXPECT_EQ(r.attempts[0]["new_best"], true);

    SimRun again = Sim(args);
    ASSERT_EQ(again.attempts.size(), 3u);
    // Comparing the dumped text covers every reported field, including those not checked above.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(again.attempts[i].dump(), r.attempts[i].dump());
}

TEST(SimCommandTest, ARideOnTheShoppingCartIsDrivenByItsMotorsAndRepeatable) {
    // On the flat test level this was written against: down the park's stairs a part may break
    // without score (once the attempt stopped counting, or too gently to be worth a point).
    std::vector<std::string> args{"--vehicle", "0", "--json",          "--attempts",   "2", "--power",
                                  "1",         "--seed", "3", "--map-template", "levels/test_level"};
    SimRun r = Sim(args);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.attempts.size(), 2u);
    for (const auto& a : r.attempts) {
        EXPECT_EQ(a["vehicle"], 0);
        // No launch on a vehicle: only the wheel motors can bring the rider up to speed.
        EXPECT_GT(a["max_velocity"].get<double>(), 5.0);
        EXPECT_GE(a["parts"].get<int>(), 0);
        // Compares two yes/no answers: a vehicle score without broken parts fails, and so do
        // broken parts without a score.
        EXPECT_EQ(a["vehicle_score"].get<int64_t>() > 0, a["parts"].get<int>() > 0);
    }
    SimRun again = Sim(args);
    ASSERT_EQ(again.attempts.size(), 2u);
    // The later attempt is the one compared, so a difference building up over the first one can
    // show here as well.
    EXPECT_EQ(again.attempts[1]["state_hash"], r.attempts[1]["state_hash"]);
}

TEST(SimCommandTest, TimeLimitHoldFramesAndAFailingHost) {
    // With --never-rest the attempt cannot end by the rider lying still, which leaves the 90 s
    // limit to end it. The failing host must not fail the run: the exit code stays 0.
    SimRun r = Sim({"--double", "--json", "--never-rest", "--host", "fail", "--hold-frames", "44"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.attempts.size(), 1u);
    const auto& a = r.attempts[0];
    EXPECT_EQ(a["end_reason"], "time");
    EXPECT_NEAR(a["game_seconds"].get<double>(), 90.0, 0.02);
    EXPECT_FLOAT_EQ(a["power"].get<float>(), 1.0f);  // the bar is full on the 44th frame
    EXPECT_GE(a["online_clicks"].get<int>(), 1);     // 60 s of play brought the online panel up
}

TEST(SimCommandTest, TheSameHoldGivesTheSamePowerOnEveryRetry) {
    // One hold is shorter and one longer than the 44 frames that fill the bar in the test above.
    // The expected power comes from PowerBar itself, and all three attempts must match it, so a
    // bar that kept its state across a retry would fail.
    for (const char* frames : {"20", "60"}) {
        SimRun r = Sim({"--double", "--json", "--attempts", "3", "--hold-frames", frames});
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.attempts.size(), 3u);
        for (const auto& a : r.attempts)
            EXPECT_FLOAT_EQ(a["power"].get<float>(), PowerBar::ValueAfterHold(std::atoi(frames)))
                << frames << " frames, attempt " << a["attempt"];
    }
}

TEST(SimCommandTest, PropsStandOnTheirPlacesOnEveryAttempt) {
    // A level of two prop places, in place of the shipped one for this test; the shipped props.
    auto& t = bx::Templates::Global();
    // Builds one prop place at height 0; only the name and x differ between places.
    auto place = [](const char* name, float x) {
        return nlohmann::json{{"name", name}, {"position", {x, 0, 0}}, {"components", {{{"type", "PropPlace"}}}}};
    };
    // Five spots for the group, 3 apart and 2 up: x = 0, 3, 6, 9 and 12.
    nlohmann::json placers = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) placers.push_back({{"name", "P" + std::to_string(i)}, {"position", {3 * i, 2, 0}}});
    // The templates are global to the process, so defining this name makes the runs below load the
    // small level instead of the shipped one. It holds until the content root is set again.
    t.Define("levels/map_0",
             {{"name", "Level"},
              {"components", {{{"type", "Map"}, {"MapID", 0}, {"groupPlacer", "Placers"}}}},
              {"children",
               {{{"name", "Floor"},
                 {"position", {0, -2, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {100, 4, 4}}}, {{"type", "Ground"}}}}},
                place("A", 10), place("B", 20), {{"name", "Placers"}, {"children", placers}}}}});

    // Each --prop is PLACE:PROP. Place 0 is given twice and the later -1 wins over 3, while place
    // 1 gets 2, hence the expected array of -1 and 2 in place order, whatever the order of the
    // arguments.
    SimRun r = Sim({"--double", "--json", "--attempts", "2", "--prop", "1:2", "--prop", "0:3", "--prop", "0:-1"});
    // Places count from 0, so with two of them 2 is the first index out of range.
    SimRun beyond = Sim({"--double", "--prop", "2:3"});
    // Done before the assertions: a failing ASSERT returns at once and would leave the test level
    // in place for later tests.
    t.SetContentRoot(t.ContentRoot());  // the shipped templates again

    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.attempts.size(), 2u);
    for (const auto& a : r.attempts) EXPECT_EQ(a["props"], nlohmann::json::array({-1, 2})) << a["attempt"];
    EXPECT_EQ(beyond.code, 2);
    EXPECT_NE(beyond.err.find("--prop 2:3: level 0 has 2 prop place(s) (0 to 1)"), std::string::npos) << beyond.err;
}

TEST(SimCommandTest, AStoreThatCannotBeWrittenFailsTheRun) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's store.
    fs::path dir = fs::temp_directory_path() / ("brondix-sim-store-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "settings.db").string();
    // The same command succeeds first with a writable store, so the failure below can be put down
    // to the lock.
    ASSERT_EQ(Sim({"--double", "--json", "--store", file}).code, 0);
    {
        // The inner scope ends the lock's life before the folder is removed.
        bx::test::UnwritableFile locked(file);
        // Where the file could not be locked the failure cannot be provoked, and that part is
        // passed over.
        if (locked.ok()) {
            SimRun r = Sim({"--double", "--json", "--store", file});
            EXPECT_EQ(r.code, 1);
            EXPECT_NE(r.err.find("not kept"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace brondix
