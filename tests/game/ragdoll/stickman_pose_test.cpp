#include "game/ragdoll/stickman_pose.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace brondix {
namespace {

nlohmann::json Record(nlohmann::json vehicle, const std::string& armLUT = "0:0:0") {
    nlohmann::json r = nlohmann::json::object();
    for (const char* k : {"Arrow", "Spine1", "Spine2", "Spine3", "Head", "LegLU", "LegLL", "FootL", "LegRU", "LegRL",
                          "FootR", "ArmLU", "ArmLL", "ArmRU", "ArmRL", "Spine1T", "Spine2T", "Spine3T", "HeadT",
                          "LegLUT", "LegLLT", "FootLT", "LegRUT", "LegRLT", "FootRT", "ArmLLT", "ArmRUT", "ArmRLT"})
        r[k] = "0:0:0";
    r["ArmLUT"] = armLUT;
    r["Vehicle"] = std::move(vehicle);
    return r;
}

TEST(StringToVector3, Parses) {
    struct Case {
        const char* text;
        bx::Vec3 want;
    } cases[] = {
        {"1.5:-2:0.25", {1.5f, -2, 0.25f}},
        {"1:2:3:4", {1, 2, 3}},
        {"0:0:-90", {0, 0, -90}},
        {"1e2:+3: 4 ", {100, 3, 4}},
    };
    for (auto& c : cases) {
        auto v = stringtoVector3(c.text);
        ASSERT_TRUE(v.ok()) << c.text << ": " << v.error();
        EXPECT_EQ(v.value(), c.want) << c.text;
    }
    for (const char* bad : {"1:2", "", "a:b:c", "1::3", "1:2:x", "1:2:3x"})
        EXPECT_FALSE(stringtoVector3(bad).ok()) << bad;
}

TEST(StickManPose, VehicleAsStringOrNumber) {
    for (nlohmann::json v : {nlohmann::json("-1"), nlohmann::json(-1)}) {
        auto p = StickManPose::FromJson(Record(v, "0.1:0.2:0"));
        ASSERT_TRUE(p.ok()) << p.error();
        EXPECT_EQ(p->VehicleID, -1);
        EXPECT_EQ(p->ArmLUT, (bx::Vec3{0.1f, 0.2f, 0}));
    }
    EXPECT_EQ(StickManPose::FromJson(Record("3")).value().VehicleID, 3);
    EXPECT_FALSE(StickManPose::FromJson(Record("car")).ok());
}

TEST(StickManPose, LoadingStopsAtABadRecordAndKeepsEarlierOnes) {
    nlohmann::json missing = Record(-1);
    missing.erase("HeadT");
    nlohmann::json file = {Record(-1), Record(2), Record("-1", "1:2"), Record(-1), missing};
    bx::LogCapture log;
    auto poses = LoadStickManPoses(file, -1);
    EXPECT_EQ(poses.size(), 1u);
    EXPECT_TRUE(log.Contains("record 2")) << "the log names the record";
    EXPECT_TRUE(log.Contains("ArmLUT"));

    file = {Record(-1), Record(-1), missing};
    log.Clear();
    EXPECT_EQ(LoadStickManPoses(file, -1).size(), 2u);
    EXPECT_TRUE(log.Contains("\"HeadT\" is missing"));
}

TEST(StickManPose, EmptyListIsLoggedNotFatal) {
    bx::LogCapture log;
    EXPECT_TRUE(LoadStickManPoses(nlohmann::json::array({Record(4)}), -1).empty());
    EXPECT_TRUE(log.Contains("no pose for vehicle -1"));
    EXPECT_TRUE(LoadStickManPoses(nlohmann::json::object(), -1).empty());
    EXPECT_TRUE(log.Contains("not an array"));
}

}  // namespace
}  // namespace brondix
