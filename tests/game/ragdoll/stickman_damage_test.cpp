// Damage, bone breaking, tearing and their score.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/ground.h"
#include "ragdoll_fixture.h"

namespace brondix {
namespace {

using Score = ScoreType;

// Gives each test a character that has already been thrown with power 0 and a host with no reports
// from the launch. Tests that need the state before the throw, or something to grip, replace the
// body themselves.
class DamageTest : public test::RagdollTest {
protected:
    void SetUp() override { Fresh(); }
    // A new thrown body, alone in the world.
    void Fresh() {
        // The table test calls this once per row. The old body must be gone before the new one
        // appears at the same place, or the two would collide.
        if (body) {
            engine.world.Destroy(body->object());
            Frames(1);
        }
        body = Character(0, {0, 5, 0});
        Frames(2);
        body->StartSimulate(0);
        // The launch can report on its own, so earlier entries are dropped for sounds[0] and the
        // counts to belong to the hit under test.
        host.Reset();
        // Undoes slow motion left by the previous row, which would otherwise look like slow motion
        // from the next one.
        engine.time.timeScale = 1;
    }
    // Sets the multiplier explicitly, so that the expected scores do not depend on the values in
    // the template.
    StickmanPart* Part(const char* name, float multiplier) {
        StickmanPart* p = body->getStickPart(name);
        p->SetDamageMultiplier(multiplier);
        return p;
    }
    Stickman* body = nullptr;
};

// Each row hits a new body once and checks all the effects together. The rows sit on both sides of
// the limits: 8 and 9 for the hit sound, 50 and 51 for a break.
TEST_F(DamageTest, DamageTable) {
    struct Case {
        int amount;
        float multiplier;
        const char* segment;
        // Follows the raw amount at 0.012 per point, without the multiplier: 60 gives 0.72
        // although its multiplier is 2.
        float hitVolume;  // 0: no hit sound
        bool flash;
        // The break score is the raw amount, while the tear score is 375 times the multiplier. For
        // 60 with multiplier 2 that gives 60 and 750, and a damage score of 120. The head row
        // differs: it expects 30 with a multiplier of 0.5.
        float breakScore, tearScore, damageScore;  // 0: none reported
        // Slow motion is expected for the trunk and head rows here but not for the limbs. A
        // segment can be counted broken without being torn, as the head row shows.
        bool rung, slowMo, countedBroken;
    } cases[] = {
        {8, 1, "armLU", 0, false, 0, 0, 0, false, false, false},  // below 20: not even Damage score
        {9, 1, "armLU", 0.108f, false, 0, 0, 0, false, false, false},
        {20, 1, "armLL", 0.24f, true, 0, 0, 20, false, false, false},
        {50, 1, "spine2", 0.6f, true, 0, 0, 50, false, false, false},
        {51, 1, "legLU", 0.612f, true, 51, 375, 51, true, false, true},
        {60, 2, "legRU", 0.72f, true, 60, 750, 120, true, false, true},
        {51, 1.5f, "armRL", 0.612f, true, 51, 562, 76, true, false, true},  // 76.5 rounds to even
        {51, 1, "spine3", 0.612f, true, 51, 375, 51, true, true, true},
        {30, 0.5f, "head", 0.36f, true, 0, 0, 30, false, true, true},  // counted broken only
    };
    for (const Case& c : cases) {
        Fresh();
        StickmanPart* p = Part(c.segment, c.multiplier);
        // Taken before the hit, because the flash is detected as a change of colour and not as a
        // certain colour.
        bx::Color before = p->spriteColor();
        p->Damage(c.amount);
        SCOPED_TRACE(std::to_string(c.amount) + " on " + c.segment);
        if (c.hitVolume > 0) {
            ASSERT_FALSE(host.sounds.empty());
            EXPECT_EQ(host.sounds[0].first, "hit");
            EXPECT_NEAR(host.sounds[0].second, c.hitVolume, 1e-4);
        } else {
            EXPECT_TRUE(host.sounds.empty());
        }
        EXPECT_EQ(p->spriteColor() != before, c.flash);
        auto one = [](std::vector<float> v) { return v.empty() ? 0.0f : v.front(); };
        EXPECT_EQ(one(host.Scores(Score::Break)), c.breakScore);
        EXPECT_EQ(one(host.Scores(Score::Tear)), c.tearScore);
        EXPECT_EQ(one(host.Scores(Score::Damage)), c.damageScore);
        EXPECT_EQ(host.GoalSum(GoalType::Bones), c.breakScore > 0 ? 1 : 0);
        EXPECT_EQ(host.rungs, c.rung ? 1 : 0);
        EXPECT_EQ(engine.time.timeScale, c.slowMo ? 0.3f : 1.0f);
        EXPECT_EQ(body->BrokenParts().size(), c.countedBroken ? 1u : 0u);
        // Torn segments follow the break score and not countedBroken, so the head row has one
        // broken part and no torn one.
        EXPECT_EQ(body->TearedParts().size(), c.breakScore > 0 ? 1u : 0u);
        if (c.breakScore > 0) {
            // The hit sound comes first and the bone-break sound second. The latter has a volume
            // of 0.4 at amount 50, so 51 gives 0.408.
            EXPECT_EQ(host.sounds.size(), 2u);
            EXPECT_NEAR(host.sounds[1].second, c.amount * 0.4f / 50, 1e-4) << "bone-break sound";
            EXPECT_TRUE(p->boneObject()->activeSelf()) << "bone flash";
        }
    }
}

// The two effects end separately: the bone is hidden again within 0.6 seconds, while the sprite
// has 2.6 seconds in total to return to its colour.
TEST_F(DamageTest, FlashFadesBackAndBoneHides) {
    StickmanPart* p = Part("armLU", 1);
    bx::Color rest = p->spriteColor();
    p->Damage(60);
    EXPECT_EQ(p->spriteColor(), (bx::Color{0.5f, 0.2f, 0.2f, 1}));
    EXPECT_TRUE(p->boneObject()->activeSelf());
    Seconds(0.6);
    EXPECT_FALSE(p->boneObject()->activeSelf());
    Seconds(2);
    EXPECT_EQ(p->spriteColor(), rest);
}

// With multiplier 1 the first tear gives 375 and each further one 75 more. The growth is counted
// over the whole body, as three different segments are hit.
TEST_F(DamageTest, TearScoresGrowWithEveryTornSegment) {
    for (const char* n : {"armLU", "legRL", "footL"}) Part(n, 1)->Damage(70);
    EXPECT_EQ(host.Scores(Score::Tear), (std::vector<float>{375, 450, 525}));
    EXPECT_EQ(body->TotalBoneBreaksCount(), 3);
}

// A segment breaks and tears only once. A later hard hit still scores damage, shakes and slows
// time, but adds no break, tear or bone goal.
TEST_F(DamageTest, SecondHardHitOnABrokenSegment) {
    StickmanPart* p = Part("spine2", 1);
    p->Damage(60);
    // The first hit has already slowed time, so it is set back to show that the second hit slows
    // it again.
    engine.time.timeScale = 1;
    host.Reset();
    p->Damage(60);
    EXPECT_EQ(host.Scores(Score::Damage), (std::vector<float>{60}));
    EXPECT_EQ(host.rungs, 1);
    EXPECT_EQ(engine.time.timeScale, 0.3f) << "slow motion again for the trunk";
    EXPECT_TRUE(host.Scores(Score::Break).empty());
    EXPECT_TRUE(host.Scores(Score::Tear).empty());
    EXPECT_EQ(host.GoalSum(GoalType::Bones), 0);
    EXPECT_EQ(body->BrokenParts().size(), 1u);
}

// Takes the weaker route to a broken head: 30 is below the breaking limit, yet the head counts as
// broken. The character dies, the scream stops and the grips are released within two frames.
TEST_F(DamageTest, HeadCountedBrokenThroughPartOnHitReleasesTheHolders) {
    // Grip a board first so there is something to release.
    engine.world.Destroy(body->object());
    Frames(1);
    // The body from SetUp was thrown without a board. This one has to find the board in place when
    // StartSimulate looks for something to grip.
    body = Character(0, {0, 5, 0});
    bx::Object* board = Make("board");
    board->transform.SetPosition({0, 5, 0});
    board->AddComponent<bx::RigidBody>()->SetMass(5);
    board->AddComponent<bx::BoxCollider>()->SetSize({4, 0.05f, 4});
    Frames(2);
    body->StartSimulate(0);
    ASSERT_TRUE(body->CheckHolders());
    host.playing = true;  // screaming
    Part("head", 0.5f)->Damage(30);
    EXPECT_FALSE(body->IsAlive());
    EXPECT_FALSE(host.playing) << "the scream stops";
    EXPECT_FALSE(body->getStickPart("head")->boneObject()->activeSelf()) << "no bone flash";
    Frames(2);
    EXPECT_FALSE(body->CheckHolders());
}

// The other route: 55 is above the limit, so the head is torn as well and the first tear score of
// 375 is reported.
TEST_F(DamageTest, HeadBrokenThroughDamageStopsTheScream) {
    host.playing = true;
    Part("head", 1)->Damage(55);
    EXPECT_FALSE(body->IsAlive());
    EXPECT_FALSE(host.playing);
    EXPECT_EQ(host.Scores(Score::Tear), (std::vector<float>{375}));
}

// Uses a body that was never thrown, made by hand because Fresh would throw it. The host still
// answers SIMULATING, so its state is not what holds the damage score back.
TEST_F(DamageTest, NothingReachesTheScoreBeforeTheThrow) {
    body->object()->world().Destroy(body->object());
    Frames(1);
    body = Character(1);
    StickmanPart* p = body->getStickPart("legLU");
    p->Damage(80);
    EXPECT_TRUE(host.Scores(Score::Damage).empty()) << "PartOnHit waits for the throw";
    EXPECT_FALSE(host.Scores(Score::Break).empty()) << "Damage itself does not";
}

TEST_F(DamageTest, ContactDamageFromImpactSpeed) {
    StickmanPart* p = Part("legLL", 1);
    bx::Object* floor = Make("floor");
    floor->AddComponent<Ground>();
    // An impact speed of 13.4 ends up as a damage score of 20, which is not yet enough for dust.
    // At 14.0 the limit is passed and smoke is emitted once.
    p->ContactDamage(floor, 13.4f, {});
    EXPECT_EQ(host.Scores(Score::Damage), (std::vector<float>{20}));
    EXPECT_EQ(host.smokes, 0) << "dust needs more than 20";
    p->ContactDamage(floor, 14.0f, {});
    EXPECT_EQ(host.smokes, 1);
    p->SetStickman(nullptr);
    p->ContactDamage(floor, 50.0f, {});
    // Still the two entries from the earlier contacts, so the much faster third one added nothing.
    EXPECT_EQ(host.Scores(Score::Damage).size(), 2u) << "a segment without an owner takes no damage";
}

}  // namespace
}  // namespace brondix
