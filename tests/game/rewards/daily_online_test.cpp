// The daily ladder's tiles and damaged records; the online-time clock, its stages and collection.
#include "game/rewards/daily_panel.h"
#include "game/rewards/online_reward.h"
#include "rewards_fixture.h"

namespace brondix {
namespace {

using test::RewardsTest;

TEST_F(RewardsTest, DailyTilesMarkTodayTheClaimedAndTheComing) {
    DailyPanel panel({10, 20, 30, 40, 50, 60});
    panel.listItems[4].tick = true;  // left from an earlier showing: a later rung hides it
    panel.listItems[2].tick = true;  // today's tile keeps its mark as it was
    panel.Show(2);
    EXPECT_TRUE(panel.dialog);
    EXPECT_EQ(panel.todayPrize, 30);
    const auto& tiles = panel.listItems;
    EXPECT_EQ(tiles[0].lbAmount, "10");
    EXPECT_TRUE(tiles[0].tick);
    EXPECT_TRUE(tiles[1].tick);
    EXPECT_TRUE(tiles[2].tick);
    EXPECT_FALSE(tiles[4].tick);
    EXPECT_EQ(tiles[2].amountColour, (Rgba{0, 0, 0, 1}));
    EXPECT_EQ(tiles[2].dayColour, (Rgba{86 / 255.0f, 33 / 255.0f, 10 / 255.0f, 1}));
    EXPECT_EQ(tiles[5].dayColour, (Rgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NE(tiles[2].lbDay, tiles[3].lbDay);
    EXPECT_EQ(tiles[5].lbDay.substr(tiles[5].lbDay.size() - 2), " 6");
    PlayerData::SetCoin(100);
    panel.TakePrize();
    panel.TakePrize();  // the dialog is closed: one claim
    EXPECT_EQ(PlayerData::Coin(), 130);
    EXPECT_EQ(panel.cointextmenu, "130");
    EXPECT_FALSE(panel.dialog);
}

TEST_F(RewardsTest, ADamagedDailyRecordOffersNothingAndStaysAsItIs) {
    for (const char* text : {"", "31:2:2024:0", "1:1:2024", "1:1:2024:6", "1:1:2024:-1", "a:1:2024:0"}) {
        PlayerData::SetCurrentDailyBonus(text);
        DailyPanel panel;
        EXPECT_FALSE(panel.DayCheck({24, 12, 2026})) << text;
        EXPECT_EQ(PlayerData::CurrentDailyBonus(), text);
    }
}

class OnlineTest : public RewardsTest {
protected:
    const Date today{24, 12, 2026};
    // Runs the clock for `seconds` of game time in steps of 0.5 s.
    static void Play(OnlineReward& o, int seconds) {
        for (int i = 0; i < seconds * 2; ++i) o.Tick(0.5f);
    }
    static std::string Stored() { return PlayerData::GetString(keys::kOnlineReward, keys::kDefaultOnlineReward); }
};

TEST_F(OnlineTest, StagesStopTheClockAndCollectingPaysEveryReachedStage) {
    OnlineReward o;
    o.Start(today, 0);
    EXPECT_EQ(Stored(), "24:12:2026:0") << "the 1995 default is reset to today";
    EXPECT_EQ(o.currentTime, 1);
    o.ShowDiaglog();
    EXPECT_TRUE(o.dialog);
    EXPECT_FALSE(o.collectBox) << "no stage due: the running clock and a disabled button";
    EXPECT_TRUE(o.timeRunOBJ);
    EXPECT_EQ(o.listItem[0].lbTime, "10:00");
    EXPECT_TRUE(o.listItem[0].lbTimeShown);
    o.Hide();

    Play(o, 598);
    EXPECT_TRUE(o.timerRunning);
    Play(o, 1);
    EXPECT_EQ(o.currentTime, 600);
    EXPECT_FALSE(o.timerRunning) << "stage 1 reached: the clock waits";
    EXPECT_TRUE(o.tingObject);
    EXPECT_TRUE(o.giftBoxShaking);
    Play(o, 100);
    EXPECT_EQ(o.minLabel + ":" + o.secLabel, "10:00");

    // A later visit after a long game: three stages at once, 100 + 200 + 300.
    OnlineReward later;
    later.Start(today, 1900);
    EXPECT_EQ(later.savedStage, 3);
    PlayerData::SetCoin(0);
    later.ShowDiaglog();
    EXPECT_TRUE(later.collectBox);
    EXPECT_TRUE(later.listItem[2].tick);
    EXPECT_FALSE(later.listItem[3].tick);
    EXPECT_EQ(later.Collect(), 600);
    EXPECT_EQ(PlayerData::Coin(), 600);
    EXPECT_EQ(later.lbCoin, "600");
    EXPECT_EQ(Stored(), "24:12:2026:3");
    EXPECT_EQ(later.Collect(), 0) << "a second press pays nothing";
    EXPECT_FALSE(later.giftBoxShaking);
    EXPECT_TRUE(later.timerRunning);

    // The next start resumes at the paid threshold; past the last one the clock never starts, and
    // the dialog offers what is due.
    OnlineReward last;
    last.Start(today, 3000);
    EXPECT_EQ(last.currentTime, 1800 + 3000);
    EXPECT_FALSE(last.timerRunning);
    last.ShowDiaglog();
    EXPECT_EQ(last.Collect(), 500 + 800 + 1300);
    EXPECT_EQ(Stored(), "24:12:2026:6");
    EXPECT_FALSE(last.timerRunning);
    OnlineReward again;
    again.Start(today, 10);
    EXPECT_FALSE(again.timerRunning);
    EXPECT_FALSE(again.hasReward());

    // A new day starts at stage 0; a damaged record leaves the reward resting.
    OnlineReward tomorrow;
    tomorrow.Start({25, 12, 2026}, 0);
    EXPECT_EQ(Stored(), "25:12:2026:0");
    PlayerData::SetString(keys::kOnlineReward, "25:12:2026:9");
    OnlineReward damaged;
    damaged.Start({26, 12, 2026}, 5000);
    EXPECT_FALSE(damaged.active);
    EXPECT_FALSE(damaged.timerRunning);
    EXPECT_EQ(damaged.Collect(), 0);
    EXPECT_EQ(Stored(), "25:12:2026:9");
}

}  // namespace
}  // namespace brondix
