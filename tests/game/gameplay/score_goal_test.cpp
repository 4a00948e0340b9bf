// Score records, the payout rule and the goal ladder's rungs.
#include <gtest/gtest.h>

#include "game/gameplay/goal.h"
#include "game/gameplay/player_score.h"

namespace brondix {
namespace {

using ScoreType = PlayerScore::ScoreType;

// One record is carried through the whole test, so each expected total builds on the amounts added
// before it.
TEST(PlayerScoreTest, KindsSumIntoTheTotal) {
    PlayerScore s;
    s.AddScore(75, ScoreType::Vehicle);
    EXPECT_EQ(s.VehicleScore, 75);
    EXPECT_EQ(s.TotalScore, 75);
    s.AddScore(40, ScoreType::Tear);  // no end-panel line, still in the total
    s.AddScore(100, ScoreType::Air);
    // A negative amount is taken off the total: 75 + 40 + 100 - 10 = 205.
    s.AddScore(-10, ScoreType::Damage);
    EXPECT_EQ(s.TotalScore, 205);
    // Kinds 6 and -1 lie outside the range the record accepts, one on each side. Both amounts of
    // 1000 are dropped whole, so the total stays at 205.
    s.AddScore(1000, ScoreType(6));
    s.AddScore(1000, ScoreType(-1));
    EXPECT_EQ(s.TotalScore, 205);
    // Each amount is the largest 32-bit int. Adding it twice gives 4294967294, which a 32-bit sum
    // could not hold.
    s.AddScore(2147483647, ScoreType::Flip);
    s.AddScore(2147483647, ScoreType::Flip);
    EXPECT_EQ(s.FlipScore, 4294967294LL);  // 64-bit sums
    // Reset has to clear the sums by kind as well as the total, or the next run would start with
    // old flips.
    s.Reset();
    EXPECT_EQ(s.TotalScore, 0);
    EXPECT_EQ(s.FlipScore, 0);
}

// The rows fit one rule: divide the total by 50 or 45, drop the fraction, multiply by 50, then add
// 500 for each collected item. With 50, 12345 gives 246 and pays 12300; with 45 it gives 274 and
// pays 13700. The smaller divisor applies on levels 0 to 2 for vehicle -1 and for certain pairs,
// such as level 1 with vehicle 3. A total of 49 does not fill one step and pays nothing.
TEST(PayoutTest, DivisorAndSinglePrecision) {
    struct Case {
        int64_t total;
        int level, vehicle, collected;
        int64_t coins;
    } cases[] = {
        {12345, 5, 7, 0, 12300},
        {12345, 1, 3, 0, 13700},
        {12345, 1, -1, 0, 13700},
        {12345, 1, 0, 0, 12300},  // vehicle 0 is outside the 45 range
        {12345, 2, 4, 0, 13700},
        {12345, 3, -1, 0, 12300},
        {12345, 0, 5, 0, 12300},
        {49, 5, 7, 0, 0},
        {0, 0, -1, 2, 1000},
        // 17 999 999 becomes the float 18 000 000 before the division: q = 400 000, not 399 999.
        {17999999, 0, -1, 0, 20000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PayoutCoins(c.total, c.level, c.vehicle, c.collected), c.coins)
            << c.total << " on level " << c.level << " with vehicle " << c.vehicle;
}

// Rewards grow by 10 a rung from a base set by the goal type: Score starts at 10, so rung 4 pays
// 10 + 4 * 10 = 50. Score amounts grow by 250 a rung, so rung 200 asks for 1000 + 200 * 250 =
// 51000, but the one-attempt form stops at 50000. Type 13 has no amount or text of its own, which
// leaves just the one-attempt suffix.
TEST(GoalTest, RungsAmountsRewardsAndTexts) {
    struct Case {
        GoalType type;
        int level;
        bool once;
        float amount;
        int reward;
        bool oneAttempt;
        const char* description;
    } cases[] = {
        {GoalType::Score, 0, false, 1000, 10, false, "获得 1000 分数"},
        {GoalType::Bones, 0, true, 1, 20, true, "骨折 1 次 立刻"},
        {GoalType::Score, 4, false, 2000, 50, false, "获得 2000 分数"},
        {GoalType::Velocity, 0, false, 20, 70, true, "速度达到 20 km/h 立刻"},
        {GoalType::Score, 200, true, 50000, 2010, true, "获得 50000 分数 立刻"},
        {GoalType::Score, 200, false, 51000, 2010, false, "获得 51000 分数"},
        // Velocity is always one-attempt, but its cap follows the argument.
        {GoalType::Velocity, 100, false, 520, 1070, true, "速度达到 520 km/h 立刻"},
        {GoalType::Velocity, 100, true, 100, 1070, true, "速度达到 100 km/h 立刻"},
        {GoalType::Air, 2, false, 4, 60, false, "空中飞 4 秒"},
        {GoalType::Meters, 3, false, 90, 150, false, "移动 90 米"},
        {GoalType::Meters, 20, true, 250, 320, true, "移动 250 米 立刻"},
        {GoalType::ScoreAlive, 1, false, 400, 120, false, "获得 400 分数在没有头部骨折的情况下"},
        {GoalType::Saws, 0, false, 20, 100, false, "被电锯击中 20 次"},
        {GoalType(13), 1, true, 0, 140, true, " 立刻"},
    };
    for (const auto& c : cases) {
        Goal g(c.type, c.level, c.once);
        SCOPED_TRACE(std::string(GoalTypeName(c.type)) + " rung " + std::to_string(c.level));
        EXPECT_EQ(g.Amount(), c.amount);
        EXPECT_EQ(g.Reward, c.reward);
        EXPECT_EQ(g.InOneDismount(), c.oneAttempt);
        EXPECT_EQ(g.Description(), c.description);
    }
}

// Rung 2 of Air asks for 4 seconds. Progress drops its fraction, so 2.7 reads as 2, while
// completion compares the exact value: 3.999 is not enough and 4 is.
TEST(GoalTest, ProgressTextTruncatesAndCompletionIsAtLeast) {
    Goal air(GoalType::Air, 2, false);
    EXPECT_EQ(air.GetAmountDescription(2.7f), "(2/4)");
    EXPECT_EQ(air.GetAmountDescription(4.5f), "(4/4)");
    EXPECT_EQ(Goal(GoalType::Score, 0, false).GetAmountDescription(0), "(0/1000)");
    EXPECT_TRUE(air.CheckForComplete(4));
    EXPECT_FALSE(air.CheckForComplete(3.999f));
    EXPECT_EQ(ShortestDecimal(2.5f), "2.5");
    // Large values are written out in plain digits, where the usual short float format would
    // switch to an exponent.
    EXPECT_EQ(ShortestDecimal(1e7f), "10000000");
}

}  // namespace
}  // namespace brondix
