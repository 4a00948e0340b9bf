// The HUD's coins for videos on the real gameplay scene: a coin pack's press, its video and its
// success; the lucky coins' roll and a panel closed while the digits still roll.
#include <gtest/gtest.h>

#include "engine/media/button.h"
#include "game/rewards/coin_shop_panel.h"
#include "gameplay_fixture.h"

namespace brondix::test {
namespace {

// Runs the HUD's two ways to earn coins on the loaded scene and measures each as a change in the
// PlayerData balance. A press goes through the button's own click handler, the desktop host
// records the call by name, and the payment shows up once later frames have run or the panel is
// closed. So the recorded call is checked first and the balance after it.
class HudCoinsTest : public GameplayTest {
protected:
    IngameUI& ui() { return *gc->gameUI.get(); }
    void Click(bx::Object* o) {
        ASSERT_NE(o, nullptr);
        o->GetComponent<bx::Button>()->OnPointerClick();
    }
};

TEST_F(HudCoinsTest, APackPaysItsVideoAndItsCoinsDoubledTheFirstTime) {
    StartScene();
    ui().ShopCoins();
    bx::Object* pack = ui().panelshopcoins->Find("Panel/Packs/Pack3");
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->GetComponent<ItemInappCanvasTile>()->coins, 3000);
    // The first pass must pay 10000 + 2 * 3000 = 16000 and clears the pack's marker; the second
    // finds it cleared and pays 10000 + 3000 = 13000, so the order of the two amounts matters.
    for (int64_t paid : {10000 + 2 * 3000, 10000 + 3000}) {
        const int64_t before = PlayerData::Coin();
        Click(pack);
        EXPECT_EQ(host.calls().back(), "CashVideoInGame");
        EXPECT_EQ(ui().savedID, 3);
        EXPECT_EQ(ui().savedCoin, 3000);
        Frames(3);
        EXPECT_EQ(PlayerData::Coin() - before, paid);
        EXPECT_EQ(PlayerData::doubleIAPFirstTime(), "1:1:1:0:1:1:1:1:1:1");
        EXPECT_EQ(ui().coinText, std::to_string(PlayerData::Coin()));
    }
}

TEST_F(HudCoinsTest, TheLuckyCoinsPayOnceEvenWhenClosedWhileRolling) {
    StartScene();
    ui().ShowWatchAds();
    bx::Object* panel = ui().adsPanel.get();
    ASSERT_TRUE(panel && panel->activeSelf());
    bx::Object* digits = panel->Find("Panel/Digits");
    auto shown = [&] {
        std::string s;
        for (const char* d : {"One/Digit", "Two/Digit", "Three/Digit"})
            s += digits->Find(d)->GetComponent<bx::Label>()->text;
        return s;
    };
    const int64_t before = PlayerData::Coin();
    Click(panel->Find("Panel/Watch"));
    EXPECT_EQ(host.calls().back(), "RandomCoinIngame");
    Seconds(0.5);
    EXPECT_EQ(PlayerData::Coin(), before) << "nothing is paid while the digits roll";
    // Closing in mid-roll settles the win at once, so the balance is read straight after it with
    // no frame between.
    ui().HideWatchAds();
    EXPECT_FALSE(panel->activeSelf());
    const int64_t won = PlayerData::Coin() - before;
    EXPECT_GE(won, 100);
    EXPECT_LE(won, 998);
    EXPECT_EQ(shown(), std::to_string(won));
    EXPECT_EQ(ui().coinText, std::to_string(PlayerData::Coin()));
    ui().ShowWatchAds();
    Seconds(3);
    EXPECT_EQ(PlayerData::Coin() - before, won) << "paid once";
}

}  // namespace
}  // namespace brondix::test
