// Applying start poses to the posed character.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/ragdoll/stickman_pose.h"
#include "ragdoll_fixture.h"

namespace brondix {
namespace {

// Reads and parses the file anew on each call. Parsing throws if the file is missing or malformed,
// which fails the test that called it.
nlohmann::json PoseFile() {
    std::ifstream in(std::string(BRONDIX_CONTENT_DIR) + "/StickManPose.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

using PoseTest = test::RagdollTest;

// Local placement of the root's direct children, with the same index in both lists. Segments hang
// directly under the root, so this covers the whole pose.
struct Snapshot {
    std::vector<bx::Vec3> positions;
    std::vector<bx::Quat> rotations;
};

// Goes by child index and not by name, so two snapshots can be compared only if the children were
// not added, removed or reordered in between.
Snapshot Take(const Stickman& s) {
    Snapshot out;
    for (size_t i = 0; i < s.object()->childCount(); ++i) {
        out.positions.push_back(s.object()->Child(i)->transform.localPosition());
        out.rotations.push_back(s.object()->Child(i)->transform.localRotation());
    }
    return out;
}

// Ties the content together: each pair of poses must differ in aim and in the left leg, and the
// character needs as many start positions as there are poses.
TEST_F(PoseTest, ThePoseFileHasThreeStancesWithoutAVehicle) {
    auto poses = LoadStickManPoses(PoseFile(), -1);
    ASSERT_GE(poses.size(), 3u);
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j) {
            EXPECT_NE(poses[i].arrowEnd, poses[j].arrowEnd) << "a different aim";
            EXPECT_NE(poses[i].LegLU, poses[j].LegLU) << "a different stance";
        }
    Stickman* s = Character(0);
    EXPECT_EQ(s->StickPositions().size(), poses.size()) << "a start position per pose";
}

// Applies pose a, then another, then a again. Offsets that were added to the current position
// instead of replacing it would make the third snapshot differ from the first.
TEST_F(PoseTest, SetPoseAddsDepthOffsetsAndIsRepeatable) {
    auto poses = LoadStickManPoses(PoseFile(), -1);
    ASSERT_GE(poses.size(), 2u);
    Stickman* s = Character(2);
    // A copy with two known translations, so that the expected positions do not depend on the
    // file.
    StickManPose a = poses[0];
    a.ArmLUT = {0.1f, 0.2f, 0};
    a.LegRLT = {0, 0, 0};
    s->SetPose(a);
    // The pose gives z as 0 and the arm ends up at 1, so the depth is added per segment; legRL
    // gets -0.5 in the same way.
    EXPECT_EQ(s->object()->Find("armLU")->transform.localPosition(), (bx::Vec3{0.1f, 0.2f, 1}));
    EXPECT_EQ(s->object()->Find("legRL")->transform.localPosition(), (bx::Vec3{0, 0, -0.5f}));
    EXPECT_EQ(s->ArrowEndObject()->transform.localPosition(), a.arrowEnd);
    Snapshot first = Take(*s);
    s->SetPose(poses[1]);
    Snapshot other = Take(*s);
    s->SetPose(a);
    Snapshot again = Take(*s);
    // Shows that the second pose really moved something. Without this the comparison below could
    // pass with a SetPose that does nothing.
    EXPECT_NE(other.positions, first.positions);
    EXPECT_EQ(again.positions, first.positions);
    for (size_t i = 0; i < first.rotations.size(); ++i) {
        // Rotations are compared with a small tolerance, whereas the positions above must be
        // exactly equal.
        EXPECT_NEAR(again.rotations[i].z, first.rotations[i].z, 1e-6);
        EXPECT_NEAR(again.rotations[i].w, first.rotations[i].w, 1e-6);
    }
}

}  // namespace
}  // namespace brondix
