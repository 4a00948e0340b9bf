// The menu scene's online reward and video coins as drawn: the gift box's clock and shake, the
// dialog's two faces and collect, the coin shop's packs with their first-time badges, and the
// lucky coins' roll, each through the desktop host's videos.
#include "engine/core/tween.h"
#include "engine/media/button.h"
#include "game/rewards/coin_shop_panel.h"
#include "game/rewards/digit_roll_panel.h"
#include "game/rewards/online_reward_panel.h"
#include "menu_fixture.h"

namespace brondix::test {
namespace {

// Clicks through the menu scene's reward widgets as a player would and reads back labels, active
// flags and the player record. The tests begin with OpenMenu, because the lookups by name need the
// scene's objects. Payments follow a host video or a clock, so frames or seconds must run between
// a click and the check of the coins. The coin total and the menu's counter label are compared
// together, as a payout has to reach both.
class RewardPanelsTest : public MenuTest {
protected:
    // The ASSERT macros need a function returning void, and a failure here leaves this helper, not
    // the test that called it.
    void OpenMenu() {
        ASSERT_TRUE(engine.world.LoadSceneNow("MenuGame"));
        Frames(1);
        ASSERT_NE(MenuGame::instance, nullptr);
    }
    template <class T>
    T* Panel(const std::string& name) {
        // A missing object gives null, so callers check the pointer before they use it.
        bx::Object* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Minutes and seconds of the gift box's clock ("GiftBox") or the dialog's ("TimeRun").
    std::string Clock(const std::string& group) {
        // The gift box keeps Min and Sec one level down, under Clock, while TimeRun holds them
        // itself. A group that is not found gives "?", which equals no time and so fails the
        // comparison instead of dereferencing null.
        bx::Object* g = Find(group);
        if (g && group == "GiftBox") g = g->Find("Clock");
        return g ? Text(g->Find("Min")) + ":" + Text(g->Find("Sec")) : "?";
    }
    // Null counts as inactive, so a false result alone does not prove the object exists. The tests
    // pair it with a true check of the same object, as Marker is hidden at first and shown later.
    bool Active(bx::Object* o) { return o && o->activeSelf(); }
};

TEST_F(RewardPanelsTest, TheGiftBoxClockReachesAStageThenCollectPaysAndTheDialogShowsTheNextStage) {
    OpenMenu();
    auto* online = Panel<OnlineRewardPanel>("OnlineReward");
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(Clock("GiftBox"), "00:01") << "a fresh day starts the clock at once";
    EXPECT_FALSE(Active(Find("Marker")));

    // Waiting for a stage closed early: the dialog shows the clock and a collect it cannot press.
    online->ShowDiaglog();
    // The dialog and its button are held as pointers through the hiding and showing that follows.
    bx::Object* dialog = Find("OnlineReward")->Find("Dialog");
    bx::Object* collect = dialog->Find("Panel/Collect");
    EXPECT_TRUE(Active(dialog));
    EXPECT_TRUE(Active(dialog->Find("Panel/TimeRun")));
    EXPECT_FALSE(collect->GetComponent<bx::Button>()->interactable);
    EXPECT_FALSE(Active(collect)) << "the clock has its place";
    online->Hide();
    EXPECT_FALSE(Active(dialog));

    // The clock a second before stage 3 (half an hour of play): it stops on the stage.
    online->reward.currentTime = 1799;
    // One of the six seconds takes the clock from 1799 to 1800, which reads 30:00. The other five
    // show that it holds there while a reward waits.
    Seconds(6);
    EXPECT_EQ(Clock("GiftBox"), "30:00");
    EXPECT_EQ(online->reward.currentTime, 1800) << "the clock stops while a reward waits";
    EXPECT_TRUE(Active(Find("Marker")));
    EXPECT_TRUE(online->shaking());
    EXPECT_TRUE(engine.tweens.IsTweening(Find("GiftBox")->Find("BoxPlace/Box")));

    // The box that shakes is also the button, and this click opens the same dialog that
    // ShowDiaglog opened directly above.
    Find("GiftBox")->Find("BoxPlace/Box")->GetComponent<bx::Button>()->OnPointerClick();
    EXPECT_EQ(host.calls().back(), "ShowOnline");
    ASSERT_TRUE(Active(dialog));
    EXPECT_TRUE(collect->GetComponent<bx::Button>()->interactable);
    EXPECT_TRUE(Active(collect));
    EXPECT_FALSE(Active(dialog->Find("Panel/TimeRun")));
    bx::Object* stages = dialog->Find("Panel/Stages");
    // Children are counted from 0 and stages from 1. With stage 3 reached, k = 0, 1 and 2 show the
    // tick and k = 3, 4 and 5 show their time, never both on one tile.
    for (int k = 0; k < 6; ++k) {
        bx::Object* tile = stages->Child(size_t(k));
        EXPECT_EQ(Active(tile->Find("Tick")), k < 3) << "stage " << k + 1;
        EXPECT_EQ(Active(tile->Find("Time")), k >= 3) << "stage " << k + 1;
    }
    EXPECT_EQ(Text(stages->Child(5)->Find("Prize")), "1300");
    EXPECT_EQ(Text(stages->Child(3)->Find("Time")), "40:00");

    collect->GetComponent<bx::Button>()->OnPointerClick();
    // Nothing was collected earlier, so one press pays stages 1 to 3 together: 600 on top of the
    // 100 coins a fresh record starts with.
    EXPECT_EQ(PlayerData::Coin(), 100 + 600) << "stages 1 to 3 at once";
    EXPECT_EQ(menu().cointextmenu->text, "700") << "the menu's counter";
    EXPECT_EQ(online->reward.StoredStage(), 3);
    EXPECT_FALSE(collect->GetComponent<bx::Button>()->interactable) << "the next stage is not due";
    EXPECT_TRUE(Active(dialog->Find("Panel/TimeRun")));
    EXPECT_FALSE(Active(Find("Marker")));
    EXPECT_FALSE(online->shaking());
    // The click goes straight to a button that is no longer interactable, and the total has to
    // stay at 700.
    collect->GetComponent<bx::Button>()->OnPointerClick();
    EXPECT_EQ(PlayerData::Coin(), 700) << "a second press pays nothing";

    // Collecting lets the halted clock go on from 1800, so two seconds later both displays read
    // 1802 seconds, or 30:02.
    Seconds(2);
    EXPECT_EQ(Clock("TimeRun"), "30:02") << "the clock runs on towards stage 4";
    EXPECT_EQ(Clock("GiftBox"), "30:02");
}

TEST_F(RewardPanelsTest, APackVideoPaysItsCoinsDoubledOnceAndDropsItsFirstTimeBadge) {
    OpenMenu();
    menu().ShopCoins();
    Frames(1);
    bx::Object* pack = Find("PanelShopCoins")->Find("Panel/Packs/Pack3");
    ASSERT_NE(pack, nullptr);
    // The sums in the table below are built on 3000, so a pack of another size stops the test
    // here.
    ASSERT_EQ(pack->GetComponent<ItemInappTile>()->coins, 3000);
    EXPECT_TRUE(Active(pack->Find("FirstTime")));
    EXPECT_EQ(Text(pack->Find("FirstTime")->Child(1)), "首次双倍");

    // The field paid is the gain of a single video, while markers is the whole stored text after
    // it.
    struct Watch {
        int64_t paid;
        bool badgeAfter;
        const char* markers;
    };
    // The first video pays 10000 + 2 * 3000 = 16000 and the second 10000 + 3000 = 13000. Pack3
    // clears the field at index 3, counted from 0, and the second row expects the same text
    // because a cleared field stays 0.
    const Watch watches[] = {
        {10000 + 2 * 3000, false, "1:1:1:0:1:1:1:1:1:1"},
        {10000 + 3000, false, "1:1:1:0:1:1:1:1:1:1"},
    };
    for (const Watch& w : watches) {
        // Taken anew in each round, since the first payout is still in the total when the second
        // video starts.
        const int64_t before = PlayerData::Coin();
        pack->GetComponent<bx::Button>()->OnPointerClick();
        EXPECT_EQ(host.calls().back(), "CashVideo");
        // The reply comes in a later frame than the click, so the coins are compared only after
        // some frames have run.
        Frames(3);
        EXPECT_EQ(PlayerData::Coin() - before, w.paid);
        EXPECT_EQ(Active(pack->Find("FirstTime")), w.badgeAfter);
        EXPECT_EQ(PlayerData::doubleIAPFirstTime(), w.markers);
        EXPECT_EQ(menu().cointextmenu->text, std::to_string(PlayerData::Coin()));
    }
    EXPECT_TRUE(Active(Find("PanelShopCoins")->Find("Panel/Packs/Pack2/FirstTime"))) << "the other packs keep theirs";

    // A video whose reply never comes pays nothing.
    host.SetPolicy(HostPolicy::Silent);
    const int64_t before = PlayerData::Coin();
    pack->GetComponent<bx::Button>()->OnPointerClick();
    Frames(3);
    EXPECT_EQ(PlayerData::Coin(), before);
    Find("PanelShopCoins")->GetComponent<ShopCoinsPanel>()->callclose();
    EXPECT_FALSE(Active(Find("PanelShopCoins")));
}

TEST_F(RewardPanelsTest, TheLuckyCoinsRollAfterTheirVideoAndStopOnTheCoinsWon) {
    OpenMenu();
    bx::Object* root = Find("PanelWatchAds");
    bx::Object* panel = root->Find("Panel");
    EXPECT_FALSE(Active(panel));
    Find("FreeCoins")->GetComponent<bx::Button>()->OnPointerClick();
    ASSERT_TRUE(Active(panel));
    EXPECT_EQ(Text(panel->Find("Box/Title")), "试试手气");
    bx::Object* digits = panel->Find("Box/Digits");
    // Reads the labels afresh at each call and joins them from the hundreds down, which lets the
    // text be compared with the printed amount.
    auto shown = [&] {
        std::string s;
        for (const char* d : {"One/Digit", "Two/Digit", "Three/Digit"}) s += Text(digits->Find(d));
        return s;
    };

    const int64_t before = PlayerData::Coin();
    panel->Find("Box/Watch")->GetComponent<bx::Button>()->OnPointerClick();
    EXPECT_EQ(host.calls().back(), "RandomCoinVideo");
    EXPECT_EQ(shown(), "---");
    Seconds(1);
    const std::string rolling = shown();
    // The moment of sampling decides which digit is seen, so only the pattern is fixed: "444"
    // passes, while "445" and "999" do not.
    EXPECT_TRUE(rolling[0] == rolling[1] && rolling[1] == rolling[2] && rolling[0] >= '0' && rolling[0] <= '8')
        << rolling;
    EXPECT_EQ(PlayerData::Coin(), before) << "nothing is paid while the digits roll";
    // Together with the second above this makes 2.5 seconds after the click, by which time the
    // roll has stopped and paid.
    Seconds(1.5);
    const int64_t won = PlayerData::Coin() - before;
    // The amount differs from run to run, so its limits are checked. From 100 to 998 it has three
    // digits, one for each label.
    EXPECT_GE(won, 100);
    EXPECT_LE(won, 998);
    EXPECT_EQ(shown(), std::to_string(won)) << "the digits stop on the coins won";
    EXPECT_EQ(menu().cointextmenu->text, std::to_string(PlayerData::Coin()));
    // One more second would reveal a payment that came again after the roll had ended.
    Seconds(1);
    EXPECT_EQ(PlayerData::Coin() - before, won) << "paid once";

    panel->Find("Box/Cancel")->GetComponent<bx::Button>()->OnPointerClick();
    EXPECT_FALSE(Active(panel));
}

}  // namespace
}  // namespace brondix::test
