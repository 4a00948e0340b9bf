// The lucky-coins digit roll and the coin packs' first-time double.
#include "game/rewards/video_coins.h"
#include "engine/core/random.h"
#include "rewards_fixture.h"

namespace brondix {
namespace {

using test::RewardsTest;

// The reward is credited by the roll itself, so each case starts from a balance of 0 and reads the
// credit straight from the balance.
TEST_F(RewardsTest, DigitRollShowsTheRewardDigitsAndCreditsOnce) {
    struct Case {
        int reward;
        const char* digits;
    } cases[] = {{100, "100"}, {998, "998"}, {507, "507"}};
    bx::Random random(2);
    PanelWatchAdsMenu roll(random);
    for (const Case& c : cases) {
        PlayerData::SetCoin(0);
        roll.ShowReward(c.reward);
        EXPECT_EQ(roll.one + roll.two + roll.three, c.digits);
        EXPECT_EQ(PlayerData::Coin(), c.reward);
    }
    // A roll started while one runs restarts the two seconds; one reward is credited.
    PlayerData::SetCoin(0);
    roll.WatchAds();
    EXPECT_EQ(roll.one + roll.two + roll.three, "---");
    roll.PlayCoin();
    // 50 frames of 0.02 s use up half of the two seconds, so a second PlayCoin that failed to
    // restart the clock would end the loop below about 50 frames early.
    for (int i = 0; i < 50; ++i) roll.Update(0.02f);
    roll.PlayCoin();
    // Taken after the second PlayCoin and before the roll ends, so it is the reward that the
    // single credit must match.
    const int drawn = roll._nextCoin;
    EXPECT_GE(drawn, 100);
    EXPECT_LE(drawn, 998);
    int frames = 0;
    for (; roll._isPlayCoin; ++frames) {
        roll.Update(0.02f);
        // The update that ends the roll may show a real 9, as in 998, so the digit is checked only
        // while the roll still runs.
        if (roll._isPlayCoin) {
            EXPECT_NE(roll.one, "9") << "9 never shows while rolling";
        }
    }
    EXPECT_EQ(frames, 101);  // 2 s of frames, ending when the time drops below 0
    EXPECT_EQ(PlayerData::Coin(), drawn);
    // Four more seconds after the end must not credit the reward again.
    for (int i = 0; i < 200; ++i) roll.Update(0.02f);
    EXPECT_EQ(PlayerData::Coin(), drawn);

    WatchAdsTryLuck ingame(random);
    ingame._islimit = true;
    ingame.ShowPanel();
    EXPECT_FALSE(ingame.shown);
}

TEST_F(RewardsTest, APacksFirstSuccessDoublesOnceAndHidesItsBadge) {
    ShopCoins shop;
    ItemInapp packs[6];
    for (int k = 0; k < 6; ++k) {
        packs[k].id = k;
        // Pack 3 is worth 4000 coins, so its doubled first payout is 8000.
        packs[k].coins = 1000 * (k + 1);
        packs[k].shopcoinScript = &shop;
        shop.listInAppItem.push_back(&packs[k]);
    }
    shop.Start();
    EXPECT_TRUE(packs[3].firstTimeicon);
    PlayerData::SetCoin(0);
    // One whole purchase in its required order: choose the pack, finish the video, report success,
    // then let the shop's Update pay out and return the amount.
    auto watch = [&](ItemInapp& p) {
        p.callpurchase();
        p.Video_CallBack();
        shop.onSuccessPurchase();
        return shop.Update();
    };
    EXPECT_EQ(watch(packs[3]), 8000);
    // The balance holds 10000 beyond the amount Update returned, and that part is not doubled.
    EXPECT_EQ(PlayerData::Coin(), 10000 + 8000);
    EXPECT_EQ(PlayerData::doubleIAPFirstTime(), "1:1:1:0:1:1:1:1:1:1");
    EXPECT_FALSE(packs[3].firstTimeicon);
    EXPECT_TRUE(packs[2].firstTimeicon);
    EXPECT_EQ(watch(packs[3]), 4000);
    EXPECT_EQ(PlayerData::Coin(), 2 * 10000 + 8000 + 4000);
    EXPECT_EQ(shop.Update(), 0) << "nothing waits";

    // The HUD's pack: 10 000 a watched video, its success path on the HUD.
    CoinPackSuccess hud;
    ItemInappCanvas canvas;
    canvas.id = 1;
    canvas.coins = 700;
    canvas.shopcoinScript = &hud;
    canvas.callpurchase();
    EXPECT_EQ(hud.savedID, 1);
    EXPECT_EQ(canvas.tScaleRestarts, 1);
    PlayerData::SetCoin(0);
    canvas.CashVideoInGame_CallBack();
    canvas.CashVideoInGame_CallBack();
    // Two callbacks give 2 * 10000; the pack's own 700 coins do not enter into it.
    EXPECT_EQ(PlayerData::Coin(), 20000);

    // Damaged markers never pay a second double.
    PlayerData::SetdoubleIAPFirstTime("1:x");
    // Entry 0 still reads as 1 and stays open. Entry 1 is unreadable and entry 7 is absent, and
    // both count as used.
    EXPECT_TRUE(FirstTimeMarkers::IsOpen(0));
    EXPECT_FALSE(FirstTimeMarkers::IsOpen(1));
    EXPECT_FALSE(FirstTimeMarkers::IsOpen(7));
    FirstTimeMarkers::Use(0);
    // Using a marker writes all ten entries back, so the damaged and absent ones become plain
    // zeros.
    EXPECT_EQ(PlayerData::doubleIAPFirstTime(), "0:0:0:0:0:0:0:0:0:0");
}

}  // namespace
}  // namespace brondix
