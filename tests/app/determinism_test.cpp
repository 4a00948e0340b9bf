// A fixed set of attempts whose final poses are kept in determinism_hashes.json. A change that
// alters the simulation fails here until the stored hashes are renewed on purpose:
//   BRONDIX_UPDATE_HASHES=1 build/tests/app/test_app --gtest_filter='Determinism.*'
// rewrites the file, to be committed with the change and the reason in its message.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/check_content_command.h"
#include "app/command_line.h"
#include "app/sim_command.h"

namespace brondix {
namespace {

const char* kHashFile = BRONDIX_TEST_SOURCE_DIR "/determinism_hashes.json";

struct Case {
    int character;
    float power;
    int seed;
};

// Every character, weak to full throws, on the real body and the test level.
const Case kCases[] = {{0, 1.0f, 1}, {0, 0.3f, 2}, {1, 0.7f, 3}, {2, 1.0f, 4},
                       {3, 0.5f, 5}, {4, 0.7f, 6}, {4, 1.0f, 7}};

std::string Key(const Case& c) { return fmt::format("character {} power {} seed {}", c.character, c.power, c.seed); }

// The hashes of a two-attempt visit (a retry rebuilds the attempt from scratch).
std::vector<std::string> Play(const Case& c) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    AddSimCommand(app, o);
    std::vector<std::string> args{"sim",    "--json",      "--attempts", "2",
                                  "--seed", std::to_string(c.seed), "--character", std::to_string(c.character),
                                  "--power", fmt::format("{}", c.power), "--map-template", kTestLevelTemplate};
    EXPECT_EQ(ParseCommandLine(app, args), -1);
    UseShared(o, shared);
    testing::internal::CaptureStdout();
    int code = RunSim(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << Key(c);
    std::vector<std::string> hashes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["body"], "ragdoll");
        hashes.push_back(j["state_hash"].get<std::string>());
    }
    return hashes;
}

TEST(Determinism, TheFixedAttemptsEndInTheStoredPoses) {
    nlohmann::json played = nlohmann::json::object();
    for (const Case& c : kCases) played[Key(c)] = Play(c);

    if (const char* update = std::getenv("BRONDIX_UPDATE_HASHES"); update && *update == '1') {
        std::ofstream(kHashFile) << played.dump(2) << "\n";
        GTEST_SKIP() << "stored hashes rewritten in " << kHashFile;
    }
    std::ifstream in(kHashFile);
    ASSERT_TRUE(in) << "no stored hashes at " << kHashFile;
    nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(stored.is_discarded()) << kHashFile << " is not JSON";
    for (const Case& c : kCases)
        EXPECT_EQ(played[Key(c)], stored[Key(c)])
            << Key(c) << ": the simulation changed; if on purpose, renew the stored hashes (see this file's header)";
}

}  // namespace
}  // namespace brondix
