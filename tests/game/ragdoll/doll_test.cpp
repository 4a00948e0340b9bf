// The pose-authoring doll: records read back from its arrangement.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/object.h"
#include "game/ragdoll/doll.h"
#include "game/ragdoll/stickman_pose.h"
#include "ragdoll_fixture.h"

namespace brondix {
namespace {

// A file that cannot be opened gives empty text, on which parse throws, so the test fails here and
// does not run on an empty list.
nlohmann::json PoseFile() {
    std::ifstream in(std::string(BRONDIX_CONTENT_DIR) + "/StickManPose.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

using DollTest = test::RagdollTest;

// Angles are equal when they differ by whole turns. -90 and 270 are 360 apart, which reduces to 0.
// 359.9995 and 0 leave d at 359.9995, and the second argument of fmin brings that down to 0.0005.
bool SameAngle(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d) < 1e-3f;
}

// Every field of two records: positions to float rounding, angles as the same turn.
void ExpectSameRecord(const StickManPose& want, const StickManPose& got, const std::string& where) {
    EXPECT_EQ(want.VehicleID, got.VehicleID) << where;
    // The two tables name the fields by member pointer. 14 angles, 15 places and VehicleID make
    // the 30 entries a generated record must have; a field added to the record goes unchecked
    // until it is listed here.
    const bx::Vec3 StickManPose::*angles[] = {
        &StickManPose::spine1, &StickManPose::spine2, &StickManPose::spine3, &StickManPose::LegLU,
        &StickManPose::LegLL,  &StickManPose::FootL,  &StickManPose::LegRU,  &StickManPose::LegRL,
        &StickManPose::FootR,  &StickManPose::ArmLU,  &StickManPose::ArmLL,  &StickManPose::ArmRU,
        &StickManPose::ArmRL,  &StickManPose::Head};
    const bx::Vec3 StickManPose::*places[] = {
        &StickManPose::arrowEnd, &StickManPose::spine1T, &StickManPose::spine2T, &StickManPose::spine3T,
        &StickManPose::LegLUT,   &StickManPose::LegLLT,  &StickManPose::FootLT,  &StickManPose::LegRUT,
        &StickManPose::LegRLT,   &StickManPose::FootRT,  &StickManPose::ArmLUT,  &StickManPose::ArmLLT,
        &StickManPose::ArmRUT,   &StickManPose::ArmRLT,  &StickManPose::HeadT};
    for (auto f : angles) {
        const bx::Vec3 &a = want.*f, &b = got.*f;
        EXPECT_TRUE(SameAngle(a.x, b.x) && SameAngle(a.y, b.y) && SameAngle(a.z, b.z))
            << where << ": angles (" << a.x << ", " << a.y << ", " << a.z << ") came back as (" << b.x << ", "
            << b.y << ", " << b.z << ")";
    }
    for (auto f : places) {
        const bx::Vec3 &a = want.*f, &b = got.*f;
        EXPECT_NEAR(a.x, b.x, 1e-5f) << where;
        EXPECT_NEAR(a.y, b.y, 1e-5f) << where;
        EXPECT_NEAR(a.z, b.z, 1e-5f) << where;
    }
}

TEST_F(DollTest, EveryRecordOfThePoseFileAppliedComesBackTheSameTwice) {
    // One character is dressed again for each record, so a part that SetPose left untouched would
    // still show the previous record's values.
    Stickman* s = Character(0);
    ASSERT_NE(s, nullptr);
    const nlohmann::json file = PoseFile();
    ASSERT_TRUE(file.is_array());
    // Guards against a short or empty file, with which the loop would pass having checked little
    // or nothing.
    ASSERT_GT(file.size(), 30u);
    for (size_t i = 0; i < file.size(); ++i) {
        auto want = StickManPose::FromJson(file[i]);
        ASSERT_TRUE(want.ok()) << i;
        auto dressed = DressAsDoll(s->object(), s->ArrowEndObject(), want.value().VehicleID);
        ASSERT_TRUE(dressed.ok()) << dressed.error();
        PoseGenerator* generator = dressed.value();
        generator->doll->SetPose(want.value());
        auto first = generator->GeneratePose();
        // The second reading must give the same text, which shows that generating a pose does not
        // disturb the arrangement it reads.
        auto second = generator->GeneratePose();
        ASSERT_TRUE(first && second) << i;
        EXPECT_EQ(*first, *second) << "record " << i;
        auto json = nlohmann::json::parse(*first);
        EXPECT_EQ(json.size(), 30u);
        for (auto& [key, value] : json.items()) EXPECT_TRUE(value.is_string()) << key;
        auto got = StickManPose::FromJson(json);
        ASSERT_TRUE(got.ok()) << got.error();
        ExpectSameRecord(want.value(), got.value(), "record " + std::to_string(i));
    }
}

TEST_F(DollTest, NestedPartsReadRelativeToTheRootAndFaultsAreRefused) {
    bx::Object* root = engine.world.Create("doll");
    bx::Object* upper = engine.world.Create("upper");
    bx::Object* lower = engine.world.Create("lower");
    bx::Object* plain = engine.world.Create("plain");  // no part: not descended into
    bx::Object* hidden = engine.world.Create("hidden");
    upper->SetParent(root);
    lower->SetParent(upper);
    plain->SetParent(root);
    hidden->SetParent(plain);
    // Only these three carry a DollPart; plain goes without, which is what cuts hidden off from
    // the doll.
    for (bx::Object* o : {upper, lower, hidden}) o->AddComponent<DollPart>();
    // The root stands away from the origin so that world and root-relative positions differ: the
    // lower part is at (0.6, 2.5) in the world but (-0.4, 0.5) from the root.
    root->transform.SetPosition({1, 2, 0});
    upper->transform.SetLocalPosition({0, 0.5f, 0});
    upper->transform.SetLocalEulerAngles({0, 0, 90});
    lower->transform.SetLocalPosition({0, 0.4f, 0});
    Doll* doll = root->AddComponent<Doll>();
    ASSERT_TRUE(doll->FakeAwake().ok());
    EXPECT_EQ(doll->Parts().size(), 2u);
    // FakeAwake lifts nested parts to sit directly under the root, so their local transforms are
    // root-relative afterwards.
    EXPECT_EQ(lower->parent(), root);
    EXPECT_EQ(hidden->parent(), plain);
    // The upper segment turned a quarter: the lower one's pivot lies to its left, at the same place.
    bx::Vec3 at = lower->transform.localPosition();
    // A quarter turn takes the offset (0, 0.4) to (-0.4, 0), and adding the upper part's (0, 0.5)
    // gives (-0.4, 0.5).
    EXPECT_NEAR(at.x, -0.4f, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    EXPECT_NEAR(lower->transform.localEulerAngles().z, 90, 1e-3f);

    // Two parts of one name would make a record's fields ambiguous, so a second "upper" must make
    // FakeAwake fail.
    bx::Object* twin = engine.world.Create("upper");
    twin->SetParent(root);
    twin->AddComponent<DollPart>();
    EXPECT_FALSE(doll->FakeAwake().ok());

    // With no doll set, the generator returns an empty result, not an empty record.
    PoseGenerator* lonely = engine.world.Create("generator")->AddComponent<PoseGenerator>();
    EXPECT_FALSE(lonely->GeneratePose());
}

}  // namespace
}  // namespace brondix
