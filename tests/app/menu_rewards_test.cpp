// The lucky spin and the daily bonus as the menu scene draws them: the shipped scene file, its
// panels wired to their logic, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/core/templates.h"
#include "engine/device/device_services.h"
#include "engine/media/button.h"
#include "engine/media/label.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/host/desktop_host.h"
#include "game/menus/menu_game.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"
#include "game/rewards/daily_bonus_panel.h"
#include "game/rewards/lucky_spin_panel.h"
#include "game/rewards/reward_content.h"

namespace brondix::test {
namespace {

// Noon lies twelve hours from midnight on either side, so a local offset of less than that leaves
// the date unchanged.
constexpr int64_t kNoon = 1766577600;  // 24 December 2025, 12:00 UTC
// Added once to the noon above, it gives the same hour on the following date, which is what a new
// daily bonus needs.
constexpr int64_t kDay = 86400;

// Each test gets a new fixture, and so its own store, clock and host. The game reaches these
// through global hooks, which the constructor sets and the destructor takes back.
class MenuRewardsTest : public bx::test::EngineTest {
protected:
    MenuRewardsTest() {
        RegisterAllComponents();
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        RewardContent::Reload();
        device.SetNow(kNoon);
        UseGameDevice(&device);
        PlayerData::Use(&store);
        UseHostActivity(&host);
        engine.world.SetSceneLoader(
            [](bx::World& w, const std::string& n) { return bx::Templates::Global().LoadScene(w, n); });
    }
    ~MenuRewardsTest() override {
        // The world goes first, while the store, device and host its components may use are still
        // in place. The hooks are then cleared before those members are destroyed, so none is left
        // pointing at a dead object.
        engine.world.Clear();
        UseHostActivity(nullptr);
        PlayerData::Use(nullptr);
        UseGameDevice(nullptr);
    }

    // A visit of the menu: the scene loaded afresh, as a return from a level or a new start does.
    void Visit() {
        ASSERT_TRUE(engine.world.LoadSceneNow("MenuGame"));
        Frames(1);
        // Looked up on every visit because the scene has just been loaded anew; pointers from the
        // visit before must not be used. Both are null until the first visit, so a test calls
        // Visit before anything else.
        daily = engine.world.FindComponent<DailyBonusPanel>();
        spin = engine.world.FindComponent<LuckySpinPanel>();
        ASSERT_NE(daily, nullptr);
        ASSERT_NE(spin, nullptr);
    }

    bx::Object* Find(const std::string& path) { return engine.world.Find(path); }
    // False means hidden, inside a hidden parent, or not in the scene at all.
    bool Shown(const std::string& path) {
        bx::Object* o = engine.world.Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        bx::Object* o = engine.world.Find(path);
        bx::Label* l = o ? o->GetComponent<bx::Label>() : nullptr;
        // The question mark stands for a missing object or label, so that it cannot pass for a
        // label with empty text.
        return l ? l->text : "?";
    }
    // A click on the scene's button at `path`, through the handlers the scene binds to it.
    void Press(const std::string& path) {
        bx::Object* o = engine.world.Find(path);
        bx::Button* b = o ? o->GetComponent<bx::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        // Calls the handler directly without asking what lies on top, so the spin button works
        // while the daily dialog is still open. A disabled button ignores the press without
        // failing the test.
        if (b->interactable) b->OnPointerClick();
    }
    // Tiles count from 0, so day 2 is Item1.
    std::string Tile(int k, const char* part) {
        return Text("UI/DailyBonus/Dialog/Board/Items/Item" + std::to_string(k) + "/" + part);
    }

    // Runs frames until the wheel stops and its blinking ends, at most a minute of play.
    void RunSpin() {
        for (int f = 0; f < 60 * 90 && spin->logic()->spinning; ++f) Frames(1);
        // Fails if the frame limit ran out first, so a wheel that never stops cannot hang the
        // test.
        ASSERT_FALSE(spin->logic()->spinning);
    }

    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    bx::Device device{[](const char*) { return std::string(); }};
    DesktopHost host{HostPolicy::Reply};
    DailyBonusPanel* daily = nullptr;
    LuckySpinPanel* spin = nullptr;
};

// Has to stay above kPay, which is built from it: constants in one file are initialized in the
// order they are written.
const std::string kBoard = "UI/LuckySpin/Panel/Board";
const std::string kCoins = "UI/Coins/Count";
const std::string kSpinButton = "UI/PanelMenu/SpinButton";
const std::string kPay = kBoard + "/PayToSpin/Pay";

TEST_F(MenuRewardsTest, TheDailyDialogOpensOnTheFirstVisitOfADayAndNotAgainThatDay) {
    Visit();
    ASSERT_TRUE(Shown("UI/DailyBonus/Dialog"));
    EXPECT_EQ(Tile(0, "Day"), "今天");
    EXPECT_EQ(Tile(0, "Amount"), "300");
    EXPECT_EQ(Tile(1, "Day"), "第 2");
    EXPECT_TRUE(Shown("UI/DailyBonus/Dialog/Board/Items/Item0/Today"));
    EXPECT_FALSE(Shown("UI/DailyBonus/Dialog/Board/Items/Item1/Today"));

    Press("UI/DailyBonus/Dialog/Board/Claim");
    EXPECT_FALSE(Shown("UI/DailyBonus/Dialog"));
    // The 100 coins of a fresh store plus the first day's 300.
    EXPECT_EQ(PlayerData::Coin(), 400);
    EXPECT_EQ(Text(kCoins), "400");
    // Goes past the button, which is hidden by now, to show that the payment itself is guarded and
    // not just its button.
    daily->CallMethod("TakePrize");
    EXPECT_EQ(PlayerData::Coin(), 400) << "the claim button pays once";

    Visit();
    EXPECT_FALSE(Shown("UI/DailyBonus/Dialog")) << "the same day again";

    // Only the clock moves on. The store is kept across visits, and so the claim made the day
    // before is still known.
    device.SetNow(kNoon + kDay);
    Visit();
    ASSERT_TRUE(Shown("UI/DailyBonus/Dialog"));
    EXPECT_EQ(Tile(1, "Day"), "今天");
    EXPECT_TRUE(Shown("UI/DailyBonus/Dialog/Board/Items/Item0/Tick")) << "yesterday's rung is ticked";
    EXPECT_TRUE(Shown("UI/DailyBonus/Dialog/Board/Items/Item1/Today"));
    EXPECT_FALSE(Shown("UI/DailyBonus/Dialog/Board/Items/Item0/Today"));
}

TEST_F(MenuRewardsTest, APaidSpinNeedsTheWholePrice) {
    Visit();
    Press(kSpinButton);
    ASSERT_TRUE(Shown(kBoard));
    EXPECT_EQ(Text(kBoard + "/PayToSpin/Pay/Price"), "1000");
    EXPECT_EQ(Text(kBoard + "/TimeLeft/Label"), "20:00");

    Press(kPay);  // 100 coins of a fresh store
    // Gives a spin that starts late the chance to show itself before the check that none did.
    Frames(10);
    EXPECT_FALSE(spin->logic()->spinning);
    EXPECT_EQ(PlayerData::Coin(), 100);
    EXPECT_TRUE(Shown(kBoard + "/PayToSpin"));

    // Brings 100 coins to exactly the price of 1000, the least that may pay, and the spin then
    // leaves 0.
    PlayerData::AddCoin(900);
    Press(kPay);
    EXPECT_TRUE(spin->logic()->spinning);
    EXPECT_EQ(Text(kCoins), "0");
    EXPECT_FALSE(Shown(kBoard + "/PayToSpin"));
    EXPECT_FALSE(Find(kBoard + "/Close")->GetComponent<bx::Button>()->interactable) << "no closing tap mid-spin";
}

TEST_F(MenuRewardsTest, TheWheelComesToRestWithThePrizeSlotUnderThePointer) {
    Visit();
    Press(kSpinButton);
    bx::Object* wheel = Find(kBoard + "/Wheel");
    bx::Object* pointer = Find(kBoard + "/Pointer");
    ASSERT_TRUE(wheel && pointer);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Read before the spin. StartSpin is called directly, not through the pay button, so the
        // balance may differ afterwards by the prize alone.
        const int64_t before = PlayerData::Coin();
        // Half-way through, the wheel has turned on screen.
        spin->CallMethod("StartSpin");
        Frames(90);
        EXPECT_GT(std::fabs(wheel->transform.localEulerAngles().z), 1.0f);
        RunSpin();

        const int won = spin->logic()->savePrize;
        // Must hold before the cast below, which would turn a negative index into a huge one.
        ASSERT_GE(won, 0);
        bx::Object* slot = spin->SlotObject(size_t(won));
        ASSERT_NE(slot, nullptr);
        const bx::Vec3 c = wheel->transform.position(), s = slot->transform.position(), p = pointer->transform.position();
        const float toSlot = std::atan2(s.y - c.y, s.x - c.x), toPointer = std::atan2(p.y - c.y, p.x - c.x);
        float off = std::fabs(toSlot - toPointer) * 180 / float(M_PI);
        // Angles jump at half a turn, so the shorter way round is taken: a slot at 179 degrees and
        // a pointer at -179 differ by 358, which becomes 2.
        off = std::min(off, 360 - off);
        // Half the width of one slot. With eight slots each spans 45 degrees, and the centre of
        // the winning one would have to stop within 22.5 of the pointer.
        const float half = 180.0f / float(spin->logic()->slots.size());
        EXPECT_LT(off, half) << "the drawn prize slot stops under the pointer";
        EXPECT_TRUE(slot->Find("LightUp")->activeSelf());
        EXPECT_TRUE(Shown(kBoard + "/Prize"));
        EXPECT_EQ(Text(kBoard + "/Prize/Name"), spin->logic()->view.lbName);
        const SpinSlot& prize = spin->logic()->slots[size_t(won)];
        // Other kinds of prize are not coins, so the balance is compared for this kind only.
        if (prize.sType == SLOT_TYPE::COIN) {
            EXPECT_EQ(PlayerData::Coin(), before + prize.num);
        }
        EXPECT_EQ(Text(kCoins), std::to_string(PlayerData::Coin()));
        Press(kBoard + "/Prize/Ok");
        EXPECT_FALSE(Shown(kBoard + "/Prize"));
    }
}

TEST_F(MenuRewardsTest, AVideoSpinStartsOnTheHostsReplyEvenAfterTheWheelWasClosed) {
    Visit();
    Press(kSpinButton);
    Press(kBoard + "/PayToSpin/Video");
    Frames(2);
    EXPECT_TRUE(spin->logic()->spinning);
    spin->CallMethod("HideLuckySpin");
    EXPECT_FALSE(spin->logic()->spinning) << "closed mid-spin: the prize is granted at once";

    Press(kSpinButton);
    Press(kBoard + "/PayToSpin/Video");
    // No frame has run since the video was asked for, so its reply is still to come when the wheel
    // closes. The two frames below let it arrive.
    Press(kBoard + "/Close");
    EXPECT_FALSE(Shown(kBoard));
    Frames(2);
    EXPECT_TRUE(Shown(kBoard)) << "a reply after the wheel was closed opens it for the spin the video earned";
    EXPECT_TRUE(spin->logic()->spinning);
}

TEST_F(MenuRewardsTest, AWaitingFreeSpinTakesThePayButtonsPlaceUntilItIsUsed) {
    Visit();
    // Twenty minutes of game clock go by (the countdown began at 0).
    engine.time.time += double(spin->logic()->freespinduration);
    // The clock was moved forward without playing the twenty minutes; these frames let the panels
    // take notice.
    Seconds(1.1);
    EXPECT_TRUE(Shown(kSpinButton + "/Ready")) << "the title panel shows the waiting free spin";
    Press(kSpinButton);
    EXPECT_TRUE(Shown(kBoard + "/FreeSpin"));
    EXPECT_FALSE(Shown(kBoard + "/PayToSpin"));

    Press(kBoard + "/FreeSpin/Free");
    EXPECT_TRUE(spin->logic()->spinning);
    RunSpin();
    EXPECT_GE(PlayerData::LastTimeFreeSpin(), 0) << "the next countdown starts at the end of the free spin";
    Seconds(2.1);
    EXPECT_TRUE(Shown(kBoard + "/PayToSpin"));
    EXPECT_FALSE(Shown(kBoard + "/FreeSpin"));
    EXPECT_FALSE(Shown(kSpinButton + "/Ready"));
    // About two seconds of the new twenty minutes have passed, so the label reads near 19:57.
    // Comparing four characters accepts 19:50 to 19:59 and does not depend on the exact frame.
    EXPECT_EQ(Text(kBoard + "/TimeLeft/Label").substr(0, 4), "19:5");
}

}  // namespace
}  // namespace brondix::test
