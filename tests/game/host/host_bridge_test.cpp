// The named calls to the host: log lines, failures swallowed, replies by name on later frames.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/media/button.h"
#include "engine/media/label.h"
#include "engine/media/media_components.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/host/ad_manager.h"
#include "game/host/desktop_host.h"
#include "game/host/host_activity.h"
#include "game/host/visibility_switches.h"
#include "game/progress/game_settings.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

// Counts the calls of one method by name.
class Receiver : public bx::Component {
public:
    // The name is stored at construction because OnCreate, which runs later, binds the handler
    // under it.
    explicit Receiver(std::string method) : _method(std::move(method)) {}
    // Binding by name lets a reply find this component the way it finds a real one. The handler
    // does nothing but count, so a test can tell no reply, one reply and a repeated reply apart.
    void OnCreate() override { BindMethod(_method, [this] { ++calls; }); }
    int calls = 0;

private:
    std::string _method;
};

class HostTest : public bx::test::EngineTest {
protected:
    // The game reaches its settings and its host through global pointers, which are aimed here at
    // members of the fixture. Members are built before this body runs, so both pointers refer to
    // finished objects.
    HostTest() {
        PlayerData::Use(&store);
        UseHostActivity(&host);
    }
    // The world is emptied first, while the store and the host are still in place for components
    // that use them as they go. The global pointers are then cleared before the members they point
    // to are destroyed.
    ~HostTest() override {
        engine.world.Clear();
        UseHostActivity(nullptr);
        PlayerData::Use(nullptr);
    }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    DesktopHost host;
    bx::LogCapture log;
};

TEST_F(HostTest, EveryCallIsPrecededByItsLogLine) {
    CallHost("ShowWin");
    CallHost("CashVideoInGame");
    auto lines = log.Lines();
    // Gives the position of a line in the captured log. A line that was not logged gets
    // lines.size(), so a missing "AD" cannot pass as one that came early.
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    ASSERT_LT(at("AD"), at("host: ShowWin"));
    ASSERT_LT(at("zz"), at("host: CashVideoInGame"));
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"ShowWin", "CashVideoInGame"}));
    // The log line belongs to the call's name, and several names can share one: ShowTips and
    // ShowWin both log "AD".
    EXPECT_STREQ(HostLogLine("ShowTips"), "AD");
}

// The caller must not notice a failing host: no exception gets out of CallHost, and the failure
// shows up in the log alone.
TEST_F(HostTest, AFailingHostIsCaughtAndIgnored) {
    host.SetPolicy(HostPolicy::Fail);
    auto* gameplay = Make("Gameplay")->AddComponent<Receiver>("ResetVideo_CallBack");
    EXPECT_NO_THROW(CallHost("ResetVideo", gameplay->object()));
    EXPECT_TRUE(log.Contains("host call \"ResetVideo\" failed and is ignored"));
    // Replies come on later frames, so the count of 0 means something only after a few have run.
    Frames(3);
    EXPECT_EQ(gameplay->calls, 0);

    // No host at all is the same: logged, nothing else.
    UseHostActivity(nullptr);
    // There is no caller object here either, so the call has to cope with both being absent.
    EXPECT_NO_THROW(CallHost("ShowPause"));
}

// Two calls with different callback names are made in the same frame. Each answer must reach the
// object that was passed with its call, under the name that belongs to that call.
TEST_F(HostTest, RepliesArriveByNameOnTheNextFrame) {
    auto* gameplay = Make("Gameplay")->AddComponent<Receiver>("ResetVideo_CallBack");
    auto* tile = Make("Tile7")->AddComponent<Receiver>("callsucessvideounlockmap");
    CallHost("ResetVideo", gameplay->object());
    CallHost("LevelVideo", tile->object());
    EXPECT_EQ(gameplay->calls, 0);  // never at once: the caller does not wait
    Frames(1);
    EXPECT_EQ(gameplay->calls, 1);
    EXPECT_EQ(tile->calls, 1);
    EXPECT_EQ(host.repliesSent(), 2);
}

// The call is still recorded, so the zero count after 30 seconds shows a missing answer and not a
// call that got lost.
TEST_F(HostTest, ASilentHostNeverReplies) {
    host.SetPolicy(HostPolicy::Silent);
    auto* panel = Make("CoinPanel")->AddComponent<Receiver>("PlayCoin");
    CallHost("RandomCoinIngame", panel->object());
    Seconds(30);
    EXPECT_EQ(panel->calls, 0);
    EXPECT_EQ(host.calls().size(), 1u);
}

TEST_F(HostTest, AReplyForAGoneCallerIsDropped) {
    auto* tile = Make("ShopTile")->AddComponent<Receiver>("callsucessshopitemvideo");
    CallHost("ItemVideo", tile->object());
    // The caller goes away after the call but before the frame that delivers the reply, so
    // delivery has to check that the object still exists.
    engine.world.Destroy(tile->object());
    Frames(3);
    EXPECT_TRUE(log.Contains("ignored: the object is gone"));
    EXPECT_EQ(host.repliesSent(), 0) << "a dropped reply is not a reply sent";

    // Gone before the host answers at all: dropped at once, not counted either.
    auto* late = Make("LateTile")->AddComponent<Receiver>("callsucessshopitemvideo");
    // With a one-second video the answer is still pending when the caller is destroyed, and the
    // two seconds that follow run past the video's end.
    host.SetWindowedVideo(1);
    CallHost("ItemVideo", late->object());
    engine.world.Destroy(late->object());
    Seconds(2);
    EXPECT_EQ(host.repliesSent(), 0);
}

// The call is given just the pack, yet two objects hear of the purchase: the pack through its own
// callback and the IngameUI object through onSuccessPurchase.
TEST_F(HostTest, CoinPackRepliesReachThePackAndTheHud) {
    auto* hud = Make("IngameUI")->AddComponent<Receiver>("onSuccessPurchase");
    auto* pack = Make("Pack3", hud->object())->AddComponent<Receiver>("CashVideoInGame_CallBack");
    CallHost("CashVideoInGame", pack->object());
    Frames(1);
    EXPECT_EQ(pack->calls, 1);
    EXPECT_EQ(hud->calls, 1);
}

// The video lasts 2 seconds. After 1.5 there must be no reward, and after 2.5 exactly one.
TEST_F(HostTest, WindowedVideoRewardsOnlyWhenWatchedToTheEnd) {
    host.SetWindowedVideo(2);
    auto* gameplay = Make("Gameplay")->AddComponent<Receiver>("ResetVideo_CallBack");
    CallHost("ResetVideo", gameplay->object());
    engine.time.timeScale = 0;  // the video plays on real time, even with the game paused
    Seconds(1.5);
    EXPECT_EQ(gameplay->calls, 0);
    Seconds(1);
    EXPECT_EQ(gameplay->calls, 1);

    // The drawn overlay: its count-down shows the seconds left and its close button forfeits.
    bx::RegisterMediaComponents();
    CallHost("ResetVideo", gameplay->object());
    // Two frames are enough for the overlay to be built and far too short for the count-down to
    // leave 2.
    Frames(2);
    bx::Object* overlay = engine.world.Find("HostVideoOverlay");
    ASSERT_NE(overlay, nullptr);
    bx::Object* count = overlay->Find("VideoOverlay/Screen/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<bx::Label>()->text, "2");
    bx::Object* close = overlay->Find("VideoOverlay/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<bx::Button>()->OnPointerClick();
    // Three seconds outlast the 2-second video, so a reward that was merely delayed by the close
    // button would have arrived by now. The count stays at the 1 earned by the first video.
    Seconds(3);
    EXPECT_EQ(gameplay->calls, 1);
    EXPECT_EQ(engine.world.Find("HostVideoOverlay"), nullptr);
}

// Each switch passes the host its object's name, the method to answer through and a value, here
// "-1". An answer of -1 hides the object.
TEST_F(HostTest, VisibilitySwitchesAskTheHostAndHideOnMinusOne) {
    bx::Object* email = Make("EmailLabel");
    auto* mail = email->AddComponent<EmailManager>();
    // The question is asked as soon as the component is added; the label disappears when the
    // answer arrives on the next frame.
    EXPECT_EQ(host.calls().back(), "SetEmail \"EmailLabel\" \"setEmail\" \"-1\"");
    Frames(1);
    EXPECT_FALSE(email->activeSelf());
    EXPECT_TRUE(log.Contains("隐藏EmailLabel"));

    // Any other answer keeps the label and builds the address from the domain setting.
    store.SetString(GameSettings::kSupportMailDomainKey, "@help.example.net");
    bx::Object* shown = Make("EmailShown");
    // The object is inactive while the component is added, so the component does not start before
    // TestValue is set. Without this it would already have asked with the default "-1".
    shown->SetActive(false);
    auto* kept = shown->AddComponent<EmailManager>();
    kept->TestValue = "care";
    shown->SetActive(true);
    Frames(1);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(kept->text, "客服邮箱：care@help.example.net");
    (void)mail;

    bx::Object* more = Make("MoreGames");
    more->AddComponent<MoreGameManager>();
    EXPECT_EQ(host.calls().back(), "SetMoreGame \"MoreGames\" \"setMoreGame\" \"-1\"");
    // A click sends the plain call with no object or value, unlike the question asked at the
    // start.
    more->SendMessage("OnClick");
    EXPECT_EQ(host.calls().back(), "MoreGame");
    bx::Object* policy = Make("Policy");
    policy->AddComponent<PolicyManager>();
    policy->SendMessage("OnClick");
    EXPECT_EQ(host.calls().back(), "Policy");
}

TEST_F(HostTest, AdManagerIsAKeptSingletonThatStopsTimeForOneFrame) {
    auto* first = Make("Ads")->AddComponent<AdManager>();
    EXPECT_EQ(first->gameId, GameSettings::kDefaultAdServiceId);
    // A second manager must give way and remove its own object. The search below includes inactive
    // objects, so merely hiding it would not pass.
    Make("Ads2")->AddComponent<AdManager>();
    Frames(1);
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_EQ(engine.world.FindIncludingInactive("Ads2"), nullptr);
    EXPECT_TRUE(engine.world.IsKept(first->object()));

    // A scale of 0.5 differs from both the stopped 0 and the usual 1, so the last check shows that
    // the earlier value is put back and not a fixed one.
    engine.time.timeScale = 0.5f;
    // Time stops as soon as the routine starts, before any frame runs, and resumes one frame
    // later.
    first->StartRoutine(first->WaitForAd());
    EXPECT_EQ(engine.time.timeScale, 0.0f);
    Frames(1);
    EXPECT_EQ(engine.time.timeScale, 0.5f);

    Make("Service")->AddComponent<ServiceControl>();
    Frames(1);
    EXPECT_TRUE(log.Contains("Fetching data..."));
}

}  // namespace
}  // namespace brondix
