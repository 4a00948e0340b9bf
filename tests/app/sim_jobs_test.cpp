// `brondix sim --seeds A..B --jobs N` as a user runs it: the visits in worker processes print what
// the seeds print one by one, and a shared store file ends with every credit counted once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

// The executable's standard output (its log goes to the test's own).
std::string Brondix(const std::string& args) {
    std::string cmd = std::string(BRONDIX_EXE) + " " + args + " 2>/dev/null";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int w = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 0) << cmd;
    return out;
}

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(SimJobs, AnyNumberOfWorkersPrintsWhatTheSeedsPrintOneByOne) {
    const std::string visit = "sim --json --character 1 --power 0.9";
    std::string oneByOne;
    for (int seed = 3; seed <= 6; ++seed) oneByOne += Brondix(visit + " --seed " + std::to_string(seed));
    ASSERT_EQ(Lines(oneByOne).size(), 4u);
    EXPECT_EQ(Brondix(visit + " --seeds 3..6 --jobs 1"), oneByOne);
    EXPECT_EQ(Brondix(visit + " --seeds 3..6 --jobs 4"), oneByOne);
    EXPECT_EQ(Brondix(visit + " --seeds 3..6"), oneByOne);
}

TEST(SimJobs, AStoreSharedByTheWorkersCreditsEveryAttemptOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brondix-jobs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string file = (dir / "settings.db").string();
    auto lines = Lines(Brondix("sim --json --attempts 3 --power 1 --seeds 1..8 --jobs 4 --store " + file));
    ASSERT_EQ(lines.size(), 24u);
    // The first run's coins, then each attempt's payout, the 10 of every coin picked up on the level,
    // its goal's reward (paid twice when met) and the online panel's 500 for every click (counted
    // over a visit).
    int64_t credited = 100;
    for (const auto& a : lines) {
        credited += a["coins_paid"].get<int64_t>() + 10 * a["level_coins"].get<int64_t>();
        if (a["goal"]["met"].get<bool>()) credited += 2 * a["goal"]["reward"].get<int64_t>();
        if (a["attempt"] == 3) credited += 500 * a["online_clicks"].get<int64_t>();
    }
    bx::SettingsStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(PlayerData::CoinFromStored(store.GetFloat(keys::kCoin)), credited);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace brondix
