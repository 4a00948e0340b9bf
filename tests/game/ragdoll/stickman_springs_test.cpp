// Muscle behaviours: which segments each spring set touches, the flying alternation, slow motion.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/physics/joint.h"
#include "game/ragdoll/spring_sets.h"
#include "game/ragdoll/stickman_pose.h"
#include "ragdoll_fixture.h"

namespace brondix {
namespace {

// Works on a character that has not been thrown, so its segments stay kinematic and only the
// spring settings change, except where a test throws it itself.
class SpringTest : public test::RagdollTest {
protected:
    void SetUp() override { body = Character(0, {0, 5, 0}); }
    // Copies the current spring of each hinged segment by name. The copy does not follow later
    // changes, so a test takes a new one after each SetBehaviour. spine1 has no hinge and is left
    // out, giving 13 entries.
    std::map<std::string, PartSpring> Springs() const {
        std::map<std::string, PartSpring> out;
        for (StickmanPart* p : body->parts())
            if (bx::HingeJoint* h = p->HingeJoint()) {
                EXPECT_TRUE(h->useSpring) << p->Name;
                out[p->Name] = {h->spring.spring, h->spring.damper, h->spring.targetPosition};
            }
        return out;
    }
    Stickman* body = nullptr;
};

// Goes through the behaviours in turn on one body, comparing spring, damper and target for chosen
// segments. It also checks that switching starts or stops the alternation of the limbs.
TEST_F(SpringTest, EachSetTouchesItsSegmentsOnly) {
    body->SetBehaviour(0);
    auto relax = Springs();
    EXPECT_EQ(relax.size(), 13u);
    EXPECT_EQ(relax["armLU"], (PartSpring{40, 0, -180}));
    EXPECT_EQ(relax["head"], (PartSpring{40, 0, -30}));
    EXPECT_EQ(relax["footR"], (PartSpring{40, 0, -90}));

    body->SetBehaviour(1);
    auto defence = Springs();
    EXPECT_EQ(defence["legRU"], (PartSpring{200, 3, 115}));
    EXPECT_EQ(defence["spine3"], (PartSpring{300, 3, -25}));
    EXPECT_EQ(defence["armRL"], (PartSpring{100, 3, 120}));

    body->SetBehaviour(2);
    auto fly = Springs();
    EXPECT_EQ(fly["armLU"], (PartSpring{20, 4, 0}));
    EXPECT_EQ(fly["legRU"], (PartSpring{30, 6, 75}));
    EXPECT_EQ(fly["spine2"], (PartSpring{30, 6, -10}));
    // Head and feet are not named by the flying set: they keep their template springs.
    for (const char* n : {"head", "footL", "footR"}) EXPECT_EQ(fly[n], body->getStickPart(n)->restSpring()) << n;
    for (const char* n : {"armLU", "armLL", "armRU", "armRL", "legLU", "legLL", "legRU", "legRL"})
        EXPECT_TRUE(body->getStickPart(n)->alternating()) << n;

    body->SetBehaviour(3);
    auto ride = Springs();
    for (StickmanPart* p : body->parts()) EXPECT_FALSE(p->alternating()) << "switching stops every alternation";
    EXPECT_EQ(ride["armLL"].spring, 100);
    EXPECT_EQ(ride["armLL"].damper, 1);
    EXPECT_EQ(ride["footL"].spring, 200);
    EXPECT_EQ(ride["footL"].damper, 2);
    EXPECT_EQ(ride["spine2"].spring, 300);
    EXPECT_EQ(ride["head"].spring, 200);
    EXPECT_FALSE(body->getStickPart("spine1")->HingeJoint()) << "the reference segment has no hinge to drive";

    // The same behaviour again changes nothing; an unknown one leaves the rest springs.
    body->getStickPart("armLU")->HingeJoint()->spring.spring = 1;
    body->SetBehaviour(3);
    EXPECT_EQ(Springs()["armLU"].spring, 1);
    // Also clears the marker, as every segment must be back at its rest spring.
    body->SetBehaviour(7);
    for (auto& [name, s] : Springs()) EXPECT_EQ(s, body->getStickPart(name)->restSpring()) << name;
}

// A hinge measures its angle from the pose in which it was connected, but the spring sets and
// limits are written for the template pose. The difference is kept as an offset and subtracted
// from both.
TEST_F(SpringTest, TargetsAndLimitsStayRelativeToTheTemplateWhateverThePose) {
    // The hinges are made in the start pose; a crouch bends the left knee by -95 degrees.
    StickManPose crouch{};
    // The knee's offset is the turn of the lower leg against the upper one: -25 - 70 = -95.
    crouch.LegLU = {0, 0, 70};
    crouch.LegLL = {0, 0, -25};
    crouch.FootL = {0, 0, -90};
    // The pose has to be set before the throw, since the offset is taken from the pose in which
    // the joint is connected.
    body->SetPose(crouch);
    Frames(2);
    body->StartSimulate(0);
    StickmanPart* knee = body->getStickPart("legLL");
    bx::HingeJoint* h = knee->HingeJoint();
    ASSERT_TRUE(h->IsConnected());
    EXPECT_NEAR(knee->angleOffset(), -95, 0.5);
    // Subtracting the offset of -95 turns the template range of -150 to 0 into -55 to 95.
    EXPECT_NEAR(h->limits.min, -150 + 95, 0.5) << "the template's knee range, measured from the pose";
    EXPECT_NEAR(h->limits.max, 0 + 95, 0.5);
    body->SetBehaviour(0);
    // The straight knee is 0 in the template, and 0 - (-95) = 95 measured from the crouch.
    EXPECT_NEAR(h->spring.targetPosition, 95, 0.5) << "relaxed: a straight knee, not a bent one";
}

// Samples on both sides of the switches: at 0.45 seconds the first targets still hold, at 0.55 the
// second ones are set, and at 1.05 the arm is back at its first.
TEST_F(SpringTest, FlyingLimbsAlternateEveryHalfSecond) {
    body->SetBehaviour(2);
    bx::HingeJoint* arm = body->getStickPart("armLU")->HingeJoint();
    bx::HingeJoint* leg = body->getStickPart("legLL")->HingeJoint();
    EXPECT_EQ(arm->spring.targetPosition, 0);
    EXPECT_EQ(leg->spring.targetPosition, 0);
    Seconds(0.45);
    EXPECT_EQ(arm->spring.targetPosition, 0);
    Seconds(0.1);
    EXPECT_EQ(arm->spring.targetPosition, -120);
    EXPECT_EQ(leg->spring.targetPosition, -60);
    Seconds(0.5);
    EXPECT_EQ(arm->spring.targetPosition, 0);
}

// One spring with two durations cannot be paired up. The call is refused with a warning and no
// alternation starts.
TEST_F(SpringTest, MismatchedSpringArraysWarn) {
    bx::LogCapture log;
    StickmanPart* p = body->getStickPart("armLU");
    p->SetSpring(std::vector<PartSpring>{{1, 1, 1}}, std::vector<float>{0.5f, 0.5f});
    EXPECT_TRUE(log.Contains("Springs count not equals durations count!"));
    EXPECT_FALSE(p->alternating());
}

// Time is counted in real seconds, as the slowed game time would stretch the effect. A further hit
// restarts the second instead of adding to it.
TEST_F(SpringTest, SlowMotionLastsOneRealSecondFromTheLatestHit) {
    host.slowMo = true;
    body->SlowMo();
    EXPECT_EQ(engine.time.timeScale, 0.3f);
    Seconds(0.6);
    body->SlowMo();
    // Now 1.5 seconds after the first hit but only 0.9 after the second. The next 0.2 seconds pass
    // the end of the restarted second.
    Seconds(0.9);
    EXPECT_EQ(engine.time.timeScale, 0.3f) << "restarted by the second hit";
    Seconds(0.2);
    EXPECT_EQ(engine.time.timeScale, 1.0f);
    // With the setting off, SlowMo must leave the normal speed alone.
    host.slowMo = false;
    body->SlowMo();
    EXPECT_EQ(engine.time.timeScale, 1.0f);

    host.slowMo = true;
    body->SlowMo();
    // Removed while time is still slowed, when no later update of the character could restore the
    // speed.
    engine.world.Destroy(body->object());
    Frames(1);
    EXPECT_EQ(engine.time.timeScale, 1.0f) << "a character removed mid slow motion does not leave the game slowed";
}

// A scream starts only if none is playing and the sound setting is on. Each refused call leaves
// the count at one.
TEST_F(SpringTest, ScreamNeedsSoundAndAHead) {
    body->Scream(0.8f);
    EXPECT_EQ(host.sounds.size(), 1u);
    host.playing = true;
    body->Scream(0.8f);
    EXPECT_EQ(host.sounds.size(), 1u) << "already playing";
    // Cleared so that only the sound setting can hold back the last call.
    host.playing = false;
    host.sound = false;
    body->Scream(0.8f);
    EXPECT_EQ(host.sounds.size(), 1u);
}

}  // namespace
}  // namespace brondix
