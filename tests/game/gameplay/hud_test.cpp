// The HUD on the real gameplay scene: the power bar's charge and throw, reset against retry, the
// goal panel, the overview button's place, pause, the end panel's lines, the rate dialog, the
// coin-pack success and the keys and pointer that drive them.
#include <gtest/gtest.h>

#include "engine/media/input.h"
#include "engine/media/media.h"
#include "engine/media/tween_position.h"
#include "engine/media/widget.h"
#include "engine/device/device_services.h"
#include "game/lang/language_data.h"
#include "game/progress/game_device.h"
#include "gameplay_fixture.h"

namespace brondix::test {
namespace {

// Drives the HUD through its handlers, and in the last tests through pointer and keys, then checks
// the controller's state, the panels and the stored coins. A hold fills the power bar frame by
// frame, and its release hands the value to the body and moves the game from PREPARE to
// SIMULATING. From there a throw is either reset in flight or played to ENDGAME, where the end
// panel offers the retry. Time advances only through Frames and Seconds, so the frame counts and
// timers below are exact.
class HudTest : public GameplayTest {
protected:
    IngameUI& ui() { return *gc->gameUI.get(); }
    PowerBar& bar() { return *gc->pBar.get(); }
    PanelEndGame& end() { return *gc->panelEnd.get(); }
    // Pressed, held for `frames` frames, released.
    void Hold(int frames) {
        ui().OnDownPowerBar();
        Frames(frames);
        ui().OnUpPowerBar();
    }
    // Call it only after a throw: Rest() has no frame limit and loops until the state is
    // COUNTENDGAME or ENDGAME. The body moves for two frames first, so that its stop is a real
    // change from moving to resting.
    void PlayToEnd() {
        body()->ForceSpeed(10);
        Frames(2);
        Rest();
        RunUntilEnd();
        ASSERT_TRUE(gc->CheckState(State::ENDGAME));
    }
    bx::Object* Find(const char* name) { return engine.world.FindIncludingInactive(name); }
};

TEST_F(HudTest, HoldingFillsTheBarOnThe44thFrameThenRunsBackAndReleaseThrowsWithTheValueShown) {
    StartScene();
    ASSERT_TRUE(bar().tapHoldShown());
    ui().OnDownPowerBar();
    EXPECT_FALSE(bar().tapHoldShown());
    EXPECT_TRUE(bar().startShown());
    Frames(1);
    // One frame adds 0.048 to an empty bar, six times the 0.008 that one frame takes off a full
    // one further down.
    EXPECT_NEAR(bar().Value(), 0.048f, 1e-6f);  // fastest near empty
    // 1 + 42 = 43 frames still leave the bar short of full; the next one, the 44th, lands on
    // exactly 1, which is why that check uses equality and not a tolerance.
    Frames(42);
    EXPECT_LT(bar().Value(), 1.0f);
    Frames(1);
    EXPECT_EQ(bar().Value(), 1.0f);
    bx::Object* fill = bar().object()->Child(0);
    EXPECT_NEAR(fill->transform.localScale().x, 1.35f, 1e-6f);
    EXPECT_EQ(fill->GetComponent<bx::Image>()->fillAmount, 1.0f);
    Frames(1);
    float back = bar().Value();
    EXPECT_NEAR(back, 1 - 0.008f, 1e-6f);  // slowest near full, now emptying
    Frames(3);
    float shown = bar().Value();
    EXPECT_LT(shown, back);
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    ui().OnUpPowerBar();
    EXPECT_TRUE(gc->CheckState(State::SIMULATING));
    // Compared exactly: the release must throw with the value last shown and not move the bar one
    // more step first.
    EXPECT_EQ(body()->power(), shown);
    EXPECT_FALSE(bar().startShown());
    EXPECT_TRUE(bar().resetShown());
}

TEST_F(HudTest, ARetryKeepsTheBarsValueAndTheHudResetEmptiesItAndLocksItself) {
    StartScene();
    Hold(20);
    float launched = bar().Value();
    ASSERT_GT(launched, 0.5f);
    PlayToEnd();
    // This goes straight to the controller, so the bar's value survives; OnClickResetPowerbar
    // below is the path that empties it.
    gc->ResetPose();  // the end panel's retry
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_EQ(bar().Value(), launched);
    EXPECT_FALSE(end().object()->activeSelf());
    EXPECT_TRUE(bar().startShown());
    EXPECT_FALSE(bar().resetShown());

    // A second throw, left in flight: the reset button is shown only after a release, and the
    // HUD's reset is tested from there and not from the end panel.
    Hold(5);
    ASSERT_TRUE(bar().resetShown());
    bx::Object* lock = gc->resetLock.get();
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->activeSelf());
    ui().OnClickResetPowerbar();
    EXPECT_EQ(bar().Value(), 0.0f);
    // The step goes back to its starting value along with the bar, so the next hold begins as the
    // first one did.
    EXPECT_FLOAT_EQ(ui().delta, IngameUI::FIXED_DELTA);
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(body()->IsSimulating());  // a fresh body
    // The lock waits for its video: the host's reply lifts it.
    gc->ResetVideo();
    Frames(2);
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(HudTest, TheGoalPanelShowsItsColoursAndHidesOnlyAfterAPositiveTimer) {
    StartScene();
    bx::Object* panel = ui().Goal.get();
    ASSERT_NE(panel, nullptr);
    auto progress = [&] { return panel->Child(5)->GetComponent<bx::Label>(); };
    struct Case {
        float banked;
        bx::Color colour;
    } cases[] = {{0, IngameUI::kGoalOpen}, {999, IngameUI::kGoalOpen}, {1000, IngameUI::kGoalReached}};
    Goal goal(GoalType::Score, 0, false);
    // The panel is already up when the scene starts. Waiting until it is gone keeps that first
    // timer from hiding the panel during the checks below.
    Seconds(3.1);  // past the preparation's 3 s
    ASSERT_FALSE(panel->activeSelf());
    for (const Case& c : cases) {
        // The banked amount is set before ShowGoal because the label and its colour are checked
        // straight after that call. The goal is 1000, so 999 is still open and 1000 is the first
        // amount that counts as reached.
        PlayerData::SetCurrentLevelPlayedAmount(c.banked);
        ui().ShowGoal(0, goal);
        EXPECT_EQ(progress()->color, c.colour) << c.banked;
    }
    EXPECT_EQ(panel->Child(3)->GetComponent<bx::Label>()->text, std::to_string(goal.Reward));
    EXPECT_EQ(panel->Child(4)->GetComponent<bx::Label>()->text, goal.Description());
    EXPECT_EQ(progress()->text, "(1000/1000)");
    // The last case left the reached colour on the label; spelling it out here pins the constant
    // itself, which the loop only compares by name.
    EXPECT_EQ(progress()->color, (bx::Color{53 / 255.0f, 187 / 255.0f, 12 / 255.0f, 1}));

    Seconds(10);  // 0 leaves it up
    EXPECT_TRUE(panel->activeSelf());
    // Tried on a visible panel and then on a hidden one: -1 must not bring the panel back once
    // HideGoal has taken it down.
    ui().ShowGoal(-1, goal);
    ui().HideGoal();
    ui().ShowGoal(-1, goal);  // -1 does nothing
    EXPECT_FALSE(panel->activeSelf());
    ui().ShowGoal(3, goal);
    // The timer is bracketed: after 2.9 s the panel is still up, and after 2.9 + 0.2 = 3.1 s it is
    // gone.
    Seconds(2.9);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HudTest, WithoutPropPlacesThePropsButtonHidesAndTheOverviewButtonMovesToX667) {
    StartScene();
    bx::Object* props = ui().buttonProps.get();
    bx::Object* overview = ui().buttonOverview.get();
    ASSERT_TRUE(props && overview);
    ui().ShowPropButton(true);
    EXPECT_TRUE(props->activeSelf());
    EXPECT_FLOAT_EQ(overview->transform.localPosition().x, 835.3f);
    ui().ShowPropButton(false);
    EXPECT_FALSE(props->activeSelf());
    EXPECT_FLOAT_EQ(overview->transform.localPosition().x, 667.7f);
    EXPECT_FLOAT_EQ(overview->transform.localPosition().y, 75);
    // In the row's place: the layout puts it where the props button stood.
    bx::UiLayout::Compute(engine.world);
    bx::Vec2 at = overview->GetComponent<bx::Widget>()->CanvasPosition();
    // The local x of 667.7 comes out at -640 + 667.7 = 27.7 on the canvas, so the layout pass has
    // kept the moved position and not put the button back at 835.3.
    EXPECT_NEAR(at.x, -640 + 667.7f, 0.01f);
}

TEST_F(HudTest, PauseFreezesAndResumeRestoresTheAdsButtonOnlyInPreparation) {
    StartScene();
    bx::Object* pause = ui().PauseGroup.get();
    bx::Object* ads = gc->buttonAds.get();
    ASSERT_TRUE(pause && ads);
    ui().PauseGame();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(ads->activeSelf());
    EXPECT_EQ(engine.time.timeScale, 0.0f);
    EXPECT_EQ(host.calls().back(), "ShowPause");
    ui().ResumeGame();
    EXPECT_EQ(engine.time.timeScale, 1.0f);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(ads->activeSelf());

    // The short hold throws the body, so this pause starts outside PREPARE and resuming must leave
    // the ads button hidden.
    Hold(3);
    ui().PauseGame();
    ui().ResumeGame();
    EXPECT_FALSE(ads->activeSelf());  // in flight

    // Leaving for the menu from the pause panel: time runs again and the menu opens on its levels.
    ui().PauseGame();
    ui().ToMenu();
    // ToMenu has to undo the pause itself, since ResumeGame is not called on this path and a time
    // scale of 0 would carry over into the menu.
    EXPECT_EQ(engine.time.timeScale, 1.0f);
    ASSERT_NE(GameConfig::instance, nullptr);
    EXPECT_TRUE(GameConfig::instance->isLoadToLevels);
}

TEST_F(HudTest, TheEndPanelWritesEveryLineAndHidesTheVehicleRowWithoutVehicleScore) {
    StartScene();
    // The row may be inactive at this point, so it is looked up among inactive objects too.
    bx::Object* vehicleRow = Find("Vehicle");
    ASSERT_NE(vehicleRow, nullptr);
    PlayerScore s;
    s.AddScore(900, PlayerScore::ScoreType::Damage);
    s.AddScore(120, PlayerScore::ScoreType::Air);
    s.AddScore(60, PlayerScore::ScoreType::Flip);
    s.AddScore(300, PlayerScore::ScoreType::Break);
    // The 4, 2 and 3 come back in the texts as seconds in the air, flips and broken bones; the -1
    // means no vehicle.
    end().OpenPanelEndGame(s, 4, 2, 3, 0, 0, -1, 0);
    EXPECT_TRUE(end().object()->activeSelf());
    EXPECT_FALSE(vehicleRow->activeSelf());
    auto text = [](const bx::Link<bx::Label>& l) { return l.get()->text; };
    // The total is 900 + 120 + 60 + 300 = 1380. The division drops the remainder before the
    // multiplication: 1380 / 45 gives 30, so 1500 coins.
    EXPECT_EQ(text(end().CoinText), std::to_string(50 * (1380 / 45)));
    EXPECT_EQ(text(end().DamageText), "900");
    EXPECT_EQ(text(end().AirText), "120 (~4 秒)");
    EXPECT_EQ(text(end().FlipText), "60 (2 圈)");
    EXPECT_EQ(text(end().BoneText), "300 (3 次)");

    s.AddScore(75, PlayerScore::ScoreType::Vehicle);
    end().OpenPanelEndGame(s, 4, 2, 3, 3, 0, 5, 0);
    EXPECT_TRUE(vehicleRow->activeSelf());
    EXPECT_EQ(text(end().VehicleText), "75 (3 部分)");
    // With the 75 added the total is 1455, and 1455 / 50 gives 29, so 1450 coins: less than before
    // in spite of the higher score.
    EXPECT_EQ(text(end().CoinText), std::to_string(50 * (1455 / 50)));  // vehicle 5 divides by 50
    EXPECT_EQ(end().playcount, 2);
    end().HidePanelEndGame();
    EXPECT_FALSE(end().object()->activeSelf());
}

TEST_F(HudTest, RatePaysAThousandOncePerVisitAndTheNextVisitShowsTheDialogAgain) {
    StartScene();
    bx::Object* dialog = end().dialog.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->activeSelf());  // as the scene sets it
    int64_t coins = PlayerData::Coin();
    end().Rate();
    EXPECT_EQ(PlayerData::Coin(), coins + 1000);
    EXPECT_EQ(ui().coinText, std::to_string(coins + 1000));
    EXPECT_FALSE(dialog->activeSelf());
    // The dialog is closed by now, but the handler can still be called; the second call must add
    // nothing.
    end().Rate();
    EXPECT_EQ(PlayerData::Coin(), coins + 1000);

    // The next visit of the scene.
    engine.world.Clear();
    // The store outlives the cleared world, so the coins carry over while the scene's objects are
    // built anew.
    StartScene();
    // Fetched again because the old pointer belonged to the world that was cleared.
    dialog = end().dialog.get();
    EXPECT_TRUE(dialog->activeSelf());
    end().Later();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(PlayerData::Coin(), coins + 1000);
    end().Rate();  // only Rate pays, and once
    // 1000 from each of the two visits. Later closes the dialog without using up this visit's
    // payment.
    EXPECT_EQ(PlayerData::Coin(), coins + 2000);
}

TEST_F(HudTest, ACoinPackSuccessDoublesOnlyItsFirstTimeAndSurvivesDamagedMarkers) {
    StartScene();
    // Starting from zero lets the checks below name plain totals: 2 * 500 = 1000, then 1500, then
    // 2000.
    PlayerData::SetCoin(0);
    ui().savedID = 3;
    ui().savedCoin = 500;
    ui().onSuccessPurchase();
    Frames(1);
    EXPECT_EQ(PlayerData::Coin(), 1000);
    // The markers are counted from 0, so savedID 3 clears the fourth field and leaves the others
    // alone.
    EXPECT_EQ(PlayerData::doubleIAPFirstTime(), "1:1:1:0:1:1:1:1:1:1");
    EXPECT_EQ(ui().coinText, "1000");
    ui().onSuccessPurchase();
    Frames(2);
    EXPECT_EQ(PlayerData::Coin(), 1500);  // once, not twice

    // Two fields, one of them not a number: the payment must neither fail on this text nor rewrite
    // it.
    PlayerData::SetdoubleIAPFirstTime("1:x");
    ui().savedID = 7;  // no such field: paid once, the markers left as they were
    ui().onSuccessPurchase();
    Frames(1);
    EXPECT_EQ(PlayerData::Coin(), 2000);
    EXPECT_EQ(PlayerData::doubleIAPFirstTime(), "1:x");
}

TEST_F(HudTest, TheCoinShopAndLuckyCoinsButtonsOpenAndClose) {
    StartScene();
    bx::Object* shop = ui().panelshopcoins.get();
    bx::Object* lucky = ui().adsPanel.get();
    ASSERT_TRUE(shop && lucky);
    ui().ShopCoins();
    EXPECT_TRUE(shop->activeSelf());
    ui().CloseShopCoins();
    EXPECT_FALSE(shop->activeSelf());
    ui().ShowWatchAds();
    EXPECT_TRUE(lucky->activeSelf());
    ui().HideWatchAds();
    EXPECT_FALSE(lucky->activeSelf());
}

TEST_F(HudTest, ACollectedCoinFliesFromTheHudTowardsTheCoinCounter) {
    StartScene();
    ui().ShowCoinEatOnMap({3, 4, 0});  // the place is not used: the flight is the template's
    bx::Object* coin = nullptr;
    // The flying coin is added as a child of the HUD object, so it is searched for by name there
    // and not in the world.
    for (size_t i = 0; i < ui().object()->childCount(); ++i)
        if (ui().object()->Child(i)->name == "FlyingCoin") coin = ui().object()->Child(i);
    ASSERT_NE(coin, nullptr);
    auto* tween = coin->GetComponent<bx::TweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_TRUE(tween->playing());
    bx::Vec3 start = coin->transform.localPosition();
    // A moment in mid-flight: the coin has left its start on both axes but has not yet reached the
    // tween's end.
    Seconds(0.4);
    bx::Vec3 mid = coin->transform.localPosition();
    EXPECT_GT(mid.x, start.x);
    EXPECT_GT(mid.y, start.y);
    EXPECT_LT(mid.x, tween->to.x);

    // Without a flight the coin still counts.
    int64_t coins = PlayerData::Coin();
    // An unknown template gives no object to fly, so the 10 coins must be paid directly.
    ui().flyingCoinTemplate = "fx/no_such_coin";
    ui().ShowCoinEatOnMap({});
    EXPECT_EQ(PlayerData::Coin(), coins + 10);
    // This template exists but has no TweenPosition, so no flight can end and pay; the coins are
    // again due at once, 10 + 10 = 20 in all.
    bx::Templates::Global().Define("test/still_coin", {{"name", "StillCoin"}});
    ui().flyingCoinTemplate = "test/still_coin";
    ui().ShowCoinEatOnMap({});
    EXPECT_EQ(PlayerData::Coin(), coins + 20);
    EXPECT_EQ(ui().coinText, std::to_string(coins + 20));
}

// The real scene on a Russian machine: the captions, those of hidden panels too, in index 1.
TEST_F(HudTest, OnARussianMachineTheScenesCaptionsReadRussian) {
    bx::Device russian([](const char* name) { return std::string(name) == "LANG" ? "ru_RU.UTF-8" : std::string(); });
    // Set before the scene is loaded, so that its captions are filled in with this device's
    // language already in place.
    UseGameDevice(&russian);
    StartScene();
    ui().ShopCoins();
    gc->OnlinePanel->SetActive(true);
    auto text = [&](const char* path) {
        bx::Object* o = bx::FieldReader::ResolvePath(engine.world, nullptr, path);
        // A wrong path yields a readable mismatch in the test's output instead of a null access.
        return o ? o->GetComponent<bx::Label>()->text : std::string("(missing)");
    };
    for (auto [path, key] : {std::pair{"UI/PauseGroup/Panel/Title", TextKey::TITLE_PAUSE},
                             {"UI/GroupBar/PowerBar/Start", TextKey::START},
                             {"UI/PanelEndGame/Panel/Rows/Vehicle/Caption", TextKey::VEHICLE_BREAKING_SCORE},
                             {"UI/PanelEndGame/Panel/RateDialog/Title", TextKey::LIKEGAME},
                             {"UI/OnlinePanel/Panel/Title", TextKey::ONLINE_REWARD},
                             {"UI/PanelShopCoins/Panel/Title", TextKey::SHOP_COIN}})
        EXPECT_EQ(text(path), LanguageData::Text(key, 1)) << path;
    // The device is a local of this test, so the global pointer to it must be dropped before it
    // goes out of scope.
    UseGameDevice(nullptr);
}

// Each button of the scene, pressed by the pointer, does what it shows.
TEST_F(HudTest, TheScenesButtonsReachTheirHandlers) {
    bx::MediaOptions offscreen;
    offscreen.offscreen = true;
    bx::Media media(offscreen);
    // Added before the scene is loaded, so the pointer input is in place from its first frame.
    engine.AddSubsystem(&media);
    StartScene();
    auto click = [&](const char* path) {
        // The layout is computed anew for each click because the previous one may have opened or
        // closed a panel; the press then lands on the button's current place.
        bx::UiLayout::Compute(engine.world);
        bx::Object* o = bx::FieldReader::ResolvePath(engine.world, nullptr, path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        bx::Vec2 at = o->GetComponent<bx::Widget>()->CanvasPosition();
        media.input.PressPointer(at);
        // Press and release fall in separate frames, so the scene sees the button go down and then
        // come up.
        Frames(1);
        media.input.ReleasePointer(at);
        Frames(1);
    };
    click("UI/ButtonPause");
    EXPECT_TRUE(ui().paused());
    // Time stands still here, yet frames still deliver input; otherwise a paused game could not be
    // resumed.
    click("UI/PauseGroup/Panel/Resume");
    EXPECT_FALSE(ui().paused());
    click("UI/IngameUI/Coins/ShopCoins");
    EXPECT_TRUE(ui().panelshopcoins->activeSelf());
    click("UI/PanelShopCoins/Panel/Close");
    EXPECT_FALSE(ui().panelshopcoins->activeSelf());
    click("UI/ButtonAds");
    EXPECT_TRUE(ui().adsPanel->activeSelf());
    click("UI/PanelLuckyCoins/Panel/Cancel");
    EXPECT_FALSE(ui().adsPanel->activeSelf());

    Hold(8);
    PlayToEnd();
    int64_t coins = PlayerData::Coin();
    click("UI/PanelEndGame/Panel/RateDialog/RateNow");
    EXPECT_EQ(PlayerData::Coin(), coins + 1000);
    click("UI/PanelEndGame/Panel/Again");
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    // The world is cleared while the media object still exists. The fixture's destructor would
    // clear it too, but only after this local has been destroyed.
    engine.world.Clear();
    engine.RemoveSubsystem(&media);
}

// The controls a player uses: the pointer on the bar, Space, R, Escape, Left and Right.
TEST_F(HudTest, PointerAndKeysDriveTheBarPosesPauseAndRetry) {
    bx::MediaOptions offscreen;
    offscreen.offscreen = true;
    bx::Media media(offscreen);
    engine.AddSubsystem(&media);
    StartScene();
    auto tap = [&](bx::Key k) {
        media.input.PressKey(k);
        Frames(1);
        media.input.ReleaseKey(k);
        Frames(1);
    };
    bx::UiLayout::Compute(engine.world);
    bx::Vec2 barAt = bar().object()->GetComponent<bx::Widget>()->CanvasPosition();
    media.input.PressPointer(barAt);
    Frames(10);
    EXPECT_TRUE(ui().pBarDown);
    media.input.ReleasePointer(barAt);
    // The release is noticed in this frame and must not add a step: the power is that of 10 held
    // frames, not 11.
    Frames(1);
    EXPECT_TRUE(gc->CheckState(State::SIMULATING));
    EXPECT_FLOAT_EQ(body()->power(), PowerBar::ValueAfterHold(10));

    tap(bx::Key::Escape);
    EXPECT_TRUE(ui().paused());
    EXPECT_EQ(engine.time.timeScale, 0.0f);
    // The R key depends on the state: ignored while paused, a retry that keeps the bar at the end,
    // and a reset that empties it in flight.
    tap(bx::Key::R);  // nothing under the pause panel
    EXPECT_TRUE(gc->CheckState(State::SIMULATING));
    tap(bx::Key::Escape);
    EXPECT_FALSE(ui().paused());
    EXPECT_EQ(engine.time.timeScale, 1.0f);

    PlayToEnd();
    tap(bx::Key::R);  // the retry
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_FLOAT_EQ(bar().Value(), PowerBar::ValueAfterHold(10));

    int pose = gc->currentPose;
    tap(bx::Key::Right);
    // One step forward and one back must end on the pose they started from.
    tap(bx::Key::Left);
    EXPECT_EQ(gc->currentPose, pose);

    // The retry kept the value of the 10-frame hold. Emptying the bar makes the 12 frames of Space
    // count from zero, as ValueAfterHold(12) expects.
    bar().SetValue(0);
    media.input.PressKey(bx::Key::Space);
    Frames(12);
    media.input.ReleaseKey(bx::Key::Space);
    Frames(1);
    EXPECT_TRUE(gc->CheckState(State::SIMULATING));
    EXPECT_FLOAT_EQ(body()->power(), PowerBar::ValueAfterHold(12));
    tap(bx::Key::R);  // the bar's reset in flight
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_EQ(bar().Value(), 0.0f);
    engine.world.Clear();
    engine.RemoveSubsystem(&media);
}

}  // namespace
}  // namespace brondix::test
