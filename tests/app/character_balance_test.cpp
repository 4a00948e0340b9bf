// The five characters against one another on level 0 at full power: each breaks and tears, every
// bone counted broken is scored, and no character's median total is more than twice another's
// (scripts/character_table.py plays the wider set).
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "app/command_line.h"
#include "app/sim_command.h"

namespace brondix {
namespace {

std::vector<nlohmann::json> Throws(int character) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    AddSimCommand(app, o);
    std::vector<std::string> args = {"sim", "--json", "--level", "0", "--power", "1", "--seeds", "1..7",
                                     "--character", std::to_string(character)};
    EXPECT_EQ(ParseCommandLine(app, args), -1);
    UseShared(o, shared);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSim(o), 0);
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<nlohmann::json> throws;
    for (std::string line; std::getline(out, line);)
        if (!line.empty() && line[0] == '{') throws.push_back(nlohmann::json::parse(line));
    return throws;
}

TEST(CharacterBalance, EveryCharacterBreaksTearsAndStaysWithinTwiceTheOthers) {
    std::vector<long long> medians;
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        std::vector<nlohmann::json> throws = Throws(c);
        ASSERT_EQ(throws.size(), 7u);
        std::vector<long long> totals;
        int torn = 0;
        for (const nlohmann::json& j : throws) {
            totals.push_back(j["total"].get<long long>());
            // A bone marked broken without its break (a weight below 1) would never score.
            EXPECT_EQ(j["bones"], j["tears"]) << "seed " << j["seed"];
            if (j["tears"].get<int>() > 0) {
                ++torn;
                EXPECT_GT(j["break"].get<long long>(), 0) << "seed " << j["seed"];
                EXPECT_GT(j["tear"].get<long long>(), 0) << "seed " << j["seed"];
            }
        }
        EXPECT_GE(torn, 3) << "a full-power throw should tear more often than not";
        std::nth_element(totals.begin(), totals.begin() + 3, totals.end());
        medians.push_back(totals[3]);
    }
    auto [lo, hi] = std::minmax_element(medians.begin(), medians.end());
    EXPECT_LE(*hi, 2 * *lo) << "median totals from " << *lo << " to " << *hi;
}

}  // namespace
}  // namespace brondix
