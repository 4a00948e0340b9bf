// A whole throw on the test level with real physics: the body flies, scores, breaks and rests.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "throw_director.h"

namespace brondix::test {
namespace {

TEST(Throw, EveryCharacterFliesAndComesToRest) {
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    for (int character = 0; character < 5; ++character) {
        // A lucky landing may roll out without a hard hit: two throws between them must hurt.
        float damage = 0;
        for (uint32_t seed : {1u, 2u}) {
            ThrowOptions o;
            o.character = character;
            o.power = 1;
            o.seed = seed;
            ThrowResult r = RunThrow(o);
            SCOPED_TRACE(testing::Message() << "character " << character << " seed " << seed);
            ASSERT_TRUE(r.ok);
            EXPECT_TRUE(r.finite);
            EXPECT_TRUE(r.restEnded) << "came to rest before the time limit";
            EXPECT_TRUE(r.groundedAtEnd) << "the resting body touches the level's ground";
            EXPECT_GT(r.byKind[int(StickScore::Air)], 0);
            EXPECT_GT(r.maxVelo, 10);
            damage += r.byKind[int(StickScore::Damage)];
        }
        EXPECT_GT(damage, 0) << "character " << character;
    }
}

TEST(Throw, SameSeedSameThrow) {
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    ThrowOptions o;
    o.seed = 7;
    o.power = 0.5f;
    ThrowResult a = RunThrow(o), b = RunThrow(o);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.endSeconds, b.endSeconds);
}

}  // namespace
}  // namespace brondix::test
