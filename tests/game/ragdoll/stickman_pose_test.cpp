/*
 * Checks how start poses are read from JSON: first single vectors written as "x:y:z", then whole
 * records, then files filtered by vehicle. Two ways of handling a bad file are compared. Loading
 * stops at the first bad record and logs it, while the file check goes on and returns a message
 * for each fault. Records built in memory stand in for files, so no content is needed.
 */
#include "game/ragdoll/stickman_pose.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace brondix {
namespace {

// Makes a valid record in which every vector is zero. Only the vehicle and ArmLUT are chosen by
// the caller; tests damage or remove other keys afterwards.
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

// A fourth part is ignored, and blanks, a plus sign and exponents are accepted, so "1e2:+3: 4 "
// reads as 100, 3, 4.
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
    // Too few parts, an empty part and letters in a part all fail, also when a number comes first
    // as in "3x".
    for (const char* bad : {"1:2", "", "a:b:c", "1::3", "1:2:x", "1:2:3x"})
        EXPECT_FALSE(stringtoVector3(bad).ok()) << bad;
}

// The vehicle may be written as text or as a number and gives the same integer. Text that is not
// an integer fails the whole record.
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

// A bad record ends the loading, but the poses read before it are returned.
TEST(StickManPose, LoadingStopsAtABadRecordAndKeepsEarlierOnes) {
    nlohmann::json missing = Record(-1);
    missing.erase("HeadT");
    nlohmann::json file = {Record(-1), Record(2), Record("-1", "1:2"), Record(-1), missing};
    bx::LogCapture log;
    // Record 0 is kept, record 1 belongs to vehicle 2 and is skipped, and record 2 has only two
    // parts in ArmLUT and ends the loading. Record 3 would match but is never reached, hence one
    // pose.
    auto poses = LoadStickManPoses(file, -1);
    EXPECT_EQ(poses.size(), 1u);
    EXPECT_TRUE(log.Contains("record 2")) << "the log names the record";
    EXPECT_TRUE(log.Contains("ArmLUT"));

    file = {Record(-1), Record(-1), missing};
    log.Clear();
    EXPECT_EQ(LoadStickManPoses(file, -1).size(), 2u);
    EXPECT_TRUE(log.Contains("\"HeadT\" is missing"));
}

// Compares complete messages, so the wording, the path and the order of the faults are all fixed
// by this test.
TEST(StickManPose, TheCheckListsEveryFaultWithFileAndPath) {
    nlohmann::json noHead = Record(-1);
    noHead.erase("HeadT");
    nlohmann::json number = Record(-1);
    number["Spine2"] = 5;
    // The number in each path is the position in this list, because the records are added to the
    // file in the same order. A fault inserted in the middle shifts the numbers after it.
    const std::pair<nlohmann::json, std::string> faults[] = {
        {Record(-1, "1:2"), "poses.json:/0/ArmLUT: key \"ArmLUT\": \"1:2\" has fewer than three parts"},
        {Record(-1, "1:x:2"), "poses.json:/1/ArmLUT: key \"ArmLUT\": \"1:x:2\": part 1 is not a number"},
        {noHead, "poses.json:/2/HeadT: key \"HeadT\" is missing"},
        {number, "poses.json:/3/Spine2: key \"Spine2\" is not a vector text"},
        {Record("car"), "poses.json:/4/Vehicle: key \"Vehicle\" is not an integer"},
        {Record(25), "poses.json:/5/Vehicle: vehicle 25 is not one of -1 to 18"},
        {nlohmann::json::array(), "poses.json:/6: the record is not a JSON object"},
    };
    nlohmann::json file = nlohmann::json::array();
    for (const auto& [record, message] : faults) file.push_back(record);
    file.push_back(Record(-1));  // a sound record adds nothing
    auto errors = CheckStickManPoseFile(file, "poses.json", -1, 18);
    ASSERT_EQ(errors.size(), std::size(faults));
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i], faults[i].second);
    // -1 is the lowest vehicle allowed, and a vehicle given as text passes as well.
    EXPECT_TRUE(CheckStickManPoseFile(nlohmann::json::array({Record(-1), Record("3")}), "poses.json", -1, 18).empty());
    EXPECT_EQ(CheckStickManPoseFile(nlohmann::json::object(), "poses.json", -1, 18),
              std::vector<std::string>{"poses.json: expected an array of pose records"});

    // The game's own loading names the same place.
    bx::LogCapture log;
    // The optional third argument puts the file name in front of the logged path.
    LoadStickManPoses(file, -1, "poses.json");
    EXPECT_TRUE(log.Contains("poses.json:/0/ArmLUT")) << "the log names the file and the key";
}

// No match and a document that is not an array both give an empty list and a log entry, so a
// caller must be ready for having no pose at all.
TEST(StickManPose, EmptyListIsLoggedNotFatal) {
    bx::LogCapture log;
    EXPECT_TRUE(LoadStickManPoses(nlohmann::json::array({Record(4)}), -1).empty());
    EXPECT_TRUE(log.Contains("no pose for vehicle -1"));
    EXPECT_TRUE(LoadStickManPoses(nlohmann::json::object(), -1).empty());
    EXPECT_TRUE(log.Contains("not an array"));
}

}  // namespace
}  // namespace brondix
