// The pose-authoring tool's headless form, run as the author would: a record of the shipped pose
// file applied to the doll and printed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "game/ragdoll/stickman_pose.h"

namespace brondix {
namespace {

std::string Quote(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'') q.append("'\\''");
        else q.push_back(c);
    }
    q.push_back('\'');
    return q;
}

// The standard output of `brondix pose-author ARGS` (the log goes to the standard error), and the status.
std::pair<int, std::string> PoseAuthor(const std::string& args) {
    std::string cmd = Quote(BRONDIX_EXE) + " pose-author " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int w = pclose(p);
    return {WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w), out};
}

// Two vector texts hold the same values: positions to float rounding, angles as the same turn.
bool SameVector(const std::string& key, const std::string& want, const std::string& got) {
    auto a = stringtoVector3(want), b = stringtoVector3(got);
    if (!a.ok() || !b.ok()) return false;
    bool angle = key != "Arrow" && key.back() != 'T';
    const float va[] = {a.value().x, a.value().y, a.value().z}, vb[] = {b.value().x, b.value().y, b.value().z};
    for (int i = 0; i < 3; ++i) {
        float d = std::fabs(va[i] - vb[i]);
        if (angle) d = std::fmin(std::fmod(d, 360.0f), 360.0f - std::fmod(d, 360.0f));
        if (d > (angle ? 1e-3f : 1e-5f)) return false;
    }
    return true;
}

TEST(PoseAuthor, ARecordOfThePoseFileAppliedPrintsBackAsOneLine) {
    std::ifstream in(std::string(BRONDIX_CONTENT_DIR) + "/StickManPose.json");
    std::stringstream ss;
    ss << in.rdbuf();
    const nlohmann::json file = nlohmann::json::parse(ss.str());
    // A stance without a vehicle and a seat on one, each applied twice: the same line both times.
    for (size_t index : {size_t(0), file.size() - 1}) {
        const nlohmann::json& want = file.at(index);
        std::string args = "--apply " + Quote(want.dump()) + " --print";
        auto [status, out] = PoseAuthor(args);
        ASSERT_EQ(status, 0) << args;
        EXPECT_EQ(PoseAuthor(args).second, out);
        ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        auto got = nlohmann::json::parse(out, nullptr, false);
        ASSERT_TRUE(got.is_object()) << out;
        EXPECT_EQ(got.size(), want.size());
        EXPECT_EQ(got.value("Vehicle", ""), want["Vehicle"].is_string() ? want["Vehicle"].get<std::string>()
                                                                        : std::to_string(want["Vehicle"].get<int>()));
        for (auto& [key, value] : want.items()) {
            if (key == "Vehicle") continue;
            ASSERT_TRUE(got.contains(key) && got[key].is_string()) << key;
            EXPECT_TRUE(SameVector(key, value.get<std::string>(), got[key].get<std::string>()))
                << "record " << index << " " << key << ": " << value << " came back as " << got[key];
        }
    }
}

// The shipped seats are the tool's own output: each vehicle's line of the pose file, applied to
// the doll on its vehicle, prints back exactly as it stands.
TEST(PoseAuthor, EveryRecordOfThePoseFileIsWhatTheToolPrintsForIt) {
    std::ifstream in(std::string(BRONDIX_CONTENT_DIR) + "/StickManPose.json");
    int records = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') continue;
        if (line.back() == ',') line.pop_back();
        if (line.rfind("{\"Vehicle\":\"-1\"", 0) == 0) continue;  // a stance, drawn without a vehicle
        ++records;
        auto [status, out] = PoseAuthor("--apply " + Quote(line) + " --print");
        ASSERT_EQ(status, 0) << line;
        EXPECT_EQ(out, line + "\n");
    }
    EXPECT_GE(records, 2 * 18);  // two seats on each of the 18 vehicles
}

}  // namespace
}  // namespace brondix
