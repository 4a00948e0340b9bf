// The wheel: its odds, the draw, the landing, the grant and the free-spin clock.
#include <cmath>

#include "engine/core/random.h"
#include "game/rewards/lucky_spin.h"
#include "rewards_fixture.h"

namespace brondix {
namespace {

using test::RewardsTest;

WheelContent Wheel(std::vector<SlotContent> slots, int price = 1000) {
    return {std::move(slots), price, 0};
}

constexpr float kStep = 0.02f;

// Runs the running spin to its end (or until `stop` says so); returns the game clock reached.
template <class Stop>
double RunSpin(LuckySpinUI& w, double now, Stop stop) {
    for (int i = 0; w.spinning && i < 200000 && !stop(); ++i) {
        w.FixedStep(kStep);
        now += kStep;
        w.RealTime(kStep, now);
    }
    return now;
}
double RunSpin(LuckySpinUI& w, double now = 0) {
    return RunSpin(w, now, [] { return false; });
}

TEST_F(RewardsTest, OddsAreLoweredForValuableItemsAndTheFreedShareSpread) {
    const SlotContent coin30{SLOT_TYPE::COIN, 100, 30};
    struct Case {
        const char* name;
        std::vector<SlotContent> slots;
        std::vector<int> pool;  // values of the one-item pool of every item kind
        bool allCharactersOpen;
        std::vector<float> rates;
    } cases[] = {
        // Emptied: rate 0, and its 10 shared by the two coin slots.
        {"characters all open",
         {{SLOT_TYPE::COIN, 100, 50}, {SLOT_TYPE::CHARACTER, 0, 10}, {SLOT_TYPE::COIN, 200, 40}},
         {35000},
         true,
         {55, 0, 45}},
        // n = 111: 0.5 before sharing, the freed 9.5 to the one slot neither lowered nor emptied, and
        // the share onto the lowered slot too.
        {"a map of 100000 at base 10",
         {{SLOT_TYPE::COIN, 100, 90}, {SLOT_TYPE::MAP, 0, 10}},
         {100000},
         false,
         {99.5f, 10}},
        // n = 10: 2 each, 36 freed over the two other slots, 18 each, added to all four.
        {"two items of 9000 at base 20",
         {coin30, {SLOT_TYPE::PROP, 0, 20}, {SLOT_TYPE::VEHICLE, 0, 20}, coin30},
         {9000},
         false,
         {48, 20, 20, 48}},
        {"a prop of 1000 keeps its rate (n = 1)",
         {{SLOT_TYPE::COIN, 100, 80}, {SLOT_TYPE::PROP, 0, 20}},
         {1000},
         false,
         {80, 20}},
        {"an item worth no more than the spin",
         {{SLOT_TYPE::COIN, 100, 80}, {SLOT_TYPE::VEHICLE, 0, 20}},
         {999},
         false,
         {80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcNewPlayer();
        if (c.allCharactersOpen) PlayerData::SetDolls(std::vector<uint8_t>(10, 1));
        bx::Random random(1);
        LuckySpinUI w(random, Wheel(c.slots));
        w.cseed = w.vseed = w.pseed = w.mseed = {3};
        w.cprice = w.vprice = w.pprice = w.mprice = c.pool;
        w.PrepareReward();
        ASSERT_EQ(w.slots.size(), c.rates.size());
        for (size_t k = 0; k < c.rates.size(); ++k) EXPECT_FLOAT_EQ(w.slots[k].tempWinRate, c.rates[k]) << "slot " << k;
        if (c.allCharactersOpen) EXPECT_EQ(w.slots[1].num, -1);
        else EXPECT_EQ(w.slots[1].num, 3);
    }
}

TEST_F(RewardsTest, SpinsLandWithThePrizeUnderThePointerAndGrantItOnce) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        ProcNewPlayer();
        PlayerData::SetCoin(5000);
        bx::Random random(seed);
        LuckySpinUI w(random);
        w.ShowLuckySpin();
        w.SpinWithCoin();
        ASSERT_TRUE(w.spinning);
        EXPECT_FALSE(w.view.backButtonTaps);
        const int64_t charged = PlayerData::Coin();
        EXPECT_EQ(charged, 4000);
        RunSpin(w);
        ASSERT_FALSE(w.spinning);
        const SpinSlot& prize = w.slots[size_t(w.savePrize)];
        // The slot spans 45 degrees; the slow-down stops within its jitter of the centre.
        EXPECT_LT(std::fabs(w.OffPointer(prize)), 10.0f);
        EXPECT_TRUE(prize.lightUp);
        EXPECT_TRUE(w.view.trathuong);
        EXPECT_EQ(w.view.sprsang, "spindenled");
        EXPECT_TRUE(w.view.backButtonTaps);
        if (prize.sType == SLOT_TYPE::COIN) {
            EXPECT_EQ(PlayerData::Coin(), charged + prize.num);
        } else {
            EXPECT_EQ(PlayerData::Coin(), charged);
            EXPECT_FALSE(w.view.lbName.empty());
        }
    }
}

TEST_F(RewardsTest, ClosingMidSpinGrantsThePrizeOnceAndNeverAgain) {
    // Coin slots only, so every grant shows in the coins.
    const WheelContent coins = Wheel({{SLOT_TYPE::COIN, 100, 50}, {SLOT_TYPE::COIN, 300, 50}});
    struct Case {
        const char* name;
        int closeInPhase;  // 1: slowing down, 2: blinking after the grant
    } cases[] = {{"during the slow-down", 1}, {"during the blinking", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::SetCoin(1000);
        bx::Random random(9);
        LuckySpinUI w(random, coins);
        w.ShowLuckySpin();
        w.SpinWithCoin();
        double now = RunSpin(w, 0, [&] { return w.phase >= c.closeInPhase; });
        ASSERT_TRUE(w.spinning);
        EXPECT_EQ(w.granted(), c.closeInPhase == 2);
        w.HideLuckySpin(now);
        const int prize = w.slots[size_t(w.savePrize)].num;
        EXPECT_EQ(PlayerData::Coin(), prize) << "paid 1000, granted once";
        EXPECT_FALSE(w.spinning);
        RunSpin(w, now);
        for (int i = 0; i < 500; ++i) w.FixedStep(kStep), w.RealTime(kStep, now);
        EXPECT_EQ(PlayerData::Coin(), prize);
    }
}

TEST_F(RewardsTest, FreeSpinClockCountsDownOffersOneAndRestartsAfterIt) {
    bx::Random random(4);
    LuckySpinUI w(random);
    w.Start();
    w.ShowLuckySpin();
    w.OnSecond(0);
    EXPECT_EQ(w.view.lbTimeLeft, "[b]20:00");
    w.OnSecond(1);
    EXPECT_EQ(w.view.lbTimeLeft, "[b]19:59");
    EXPECT_TRUE(w.view.groupPayToSpin);
    w.SpinWithFree();
    EXPECT_FALSE(w.spinning) << "no free spin yet";
    w.OnSecond(1199.6);  // 0.4 s left rounds to 0
    EXPECT_EQ(w.freespinturns, 1);
    EXPECT_FLOAT_EQ(PlayerData::LastTimeFreeSpin(), LuckySpinUI::kFreeSpinWaiting);
    EXPECT_TRUE(w.view.groupFreeSpin);
    EXPECT_FALSE(w.view.groupPayToSpin);
    EXPECT_TRUE(w.view.tickicon);
    w.SpinWithFree();
    ASSERT_TRUE(w.spinning);
    EXPECT_EQ(w.freespinturns, 0);
    w.OnSecond(1201);  // the clock rests while the free spin is under way
    EXPECT_FLOAT_EQ(PlayerData::LastTimeFreeSpin(), LuckySpinUI::kFreeSpinWaiting);
    const double end = RunSpin(w, 1201);
    EXPECT_FLOAT_EQ(PlayerData::LastTimeFreeSpin(), float(end)) << "the next countdown starts at the spin's end";
    w.OnSecond(end);
    EXPECT_EQ(w.view.lbTimeLeft, "[b]20:00");
}

TEST_F(RewardsTest, CoinPrizesShowTheirAmountAndPile) {
    struct Case {
        int coins;
        const char* icon;
    } cases[] = {{225, "CoinIcon"}, {226, "coin (2)"},  {450, "coin (2)"}, {500, "coin (3)"},
                 {801, "coin (4)"}, {1001, "coin (5)"}, {1351, "coin (1)"}};
    for (const Case& c : cases) {
        bx::Random random(1);
        LuckySpinUI w(random, Wheel({{SLOT_TYPE::COIN, c.coins, 100}}));
        w.Reward(w.slots[0]);
        EXPECT_EQ(w.view.sprIcon, c.icon) << c.coins;
        EXPECT_EQ(w.view.lbName, std::to_string(c.coins) + " 金币");
    }
}

TEST_F(RewardsTest, ItemPrizesUnlockAndShowTheCatalogueEntry) {
    bx::Random random(1);
    LuckySpinUI w(random, Wheel({{SLOT_TYPE::COIN, 100, 100}}));
    struct Case {
        SLOT_TYPE type;
        int id;
    } cases[] = {{SLOT_TYPE::CHARACTER, 2}, {SLOT_TYPE::VEHICLE, 18}, {SLOT_TYPE::PROP, 9}, {SLOT_TYPE::MAP, 21}};
    for (const Case& c : cases) w.Reward(SpinSlot{c.type, c.id, 10});
    EXPECT_EQ(PlayerData::Dolls().value()[2], 1);
    EXPECT_EQ(PlayerData::Vehicles().value()[18], 1);
    EXPECT_EQ(PlayerData::Props().value()[9], 1);
    EXPECT_EQ(PlayerData::LevelBest().value()[21], 0);
    EXPECT_EQ(w.view.lbName, "STICK FACTORY");
    EXPECT_EQ(w.view.sprIcon, "m21");
    // A map opened meanwhile keeps its best score.
    auto best = PlayerData::LevelBest().value();
    best[5] = 1520;
    PlayerData::SetLevelBest(best);
    w.Reward(SpinSlot{SLOT_TYPE::MAP, 5, 10});
    EXPECT_EQ(PlayerData::LevelBest().value()[5], 1520);
}

TEST_F(RewardsTest, ADrawPastEverySlotOrAnIdBeyondTheStoreGrantsSafely) {
    // Rates adding up to 30: most draws pass every slot, and the first slot has no character left.
    PlayerData::SetDolls(std::vector<uint8_t>(10, 1));
    const auto dolls = PlayerData::Dolls().value();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        bx::Random random(seed);
        LuckySpinUI w(random, Wheel({{SLOT_TYPE::CHARACTER, 0, 10}, {SLOT_TYPE::COIN, 300, 20}}));
        PlayerData::SetCoin(0);
        w.StartSpin();
        ASSERT_EQ(w.savePrize, 1) << "the first coin slot pays";
        RunSpin(w);
        EXPECT_EQ(PlayerData::Coin(), 300);
    }
    EXPECT_EQ(PlayerData::Dolls().value(), dolls);

    // No slot can pay: the spin grants nothing and does not turn.
    bx::Random random(3);
    LuckySpinUI none(random, Wheel({{SLOT_TYPE::CHARACTER, 0, 10}, {SLOT_TYPE::PROP, 0, 10}}));
    PlayerData::SetProps(std::vector<uint8_t>(20, 1));
    none.StartSpin();
    EXPECT_FALSE(none.spinning);
    EXPECT_EQ(none.savePrize, -1);
    EXPECT_TRUE(none.view.backButtonTaps);

    // Ids the stored arrays have no place for are never drawn nor written.
    PlayerData::SetDolls({1, 0});
    LuckySpinUI shortStore(random, Wheel({{SLOT_TYPE::CHARACTER, 0, 50}, {SLOT_TYPE::COIN, 100, 50}}));
    shortStore.cseed = {4, 1};
    for (int i = 0; i < 20; ++i) {
        shortStore.PrepareReward();
        EXPECT_EQ(shortStore.slots[0].num, 1);
    }
    shortStore.Reward(SpinSlot{SLOT_TYPE::CHARACTER, 7, 50});
    shortStore.Reward(SpinSlot{SLOT_TYPE::CHARACTER, -1, 50});
    EXPECT_EQ(PlayerData::Dolls().value(), (std::vector<uint8_t>{1, 0}));
}

}  // namespace
}  // namespace brondix
