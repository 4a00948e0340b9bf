// The attempt's state machine on the virtual clock: the throw, the rest count-down and its
// cancellations, the time limit, the online panel, the end of the attempt and the goal ladder.
#include <gtest/gtest.h>

#include "engine/media/input.h"
#include "engine/media/media.h"
#include "engine/media/widget.h"
#include "game/common/global_parameters.h"
#include "game/gameplay/gameplay_level_host.h"
#include "game/level/level_host.h"
#include "gameplay_fixture.h"

namespace brondix::test {
namespace {

using ScoreType = PlayerScore::ScoreType;
// State changes show up at frame boundaries, so time checks allow one frame of lateness; the 1e-6
// added to it absorbs rounding.
constexpr double kFrame = 1.0 / GlobalParameters::TARGET_FRAME_RATE;

TEST_F(GameplayTest, StartPreparesTheAttempt) {
    StartScene();
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_EQ(engine.time.targetFrameRate, 90);
    EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime, 0.018f);
    // The allowance of count-downs for one attempt; the cancellation tests below count down from
    // it.
    EXPECT_EQ(gc->endMoveCount(), 4);
    ASSERT_TRUE(gc->_currentGoal);
    EXPECT_EQ(gc->_currentGoal->Type(), GoalType::Score);
    EXPECT_TRUE(gc->gameUI->goalShown);
    EXPECT_EQ(gc->gameUI->goalProgress, "(0/1000)");
    Seconds(3.1);
    EXPECT_FALSE(gc->gameUI->goalShown);  // shown for 3 s at preparation
}

TEST_F(GameplayTest, CountDownShowsThreeTwoOneOneSecondApart) {
    StartScene();
    Throw();
    // Rest returns the moment the body came to rest, the zero from which the digits are timed: "3"
    // at 1 s, "2" at 2 s, "1" at 3 s and the end at 4 s.
    double rest = Rest();
    std::vector<std::pair<std::string, double>> texts;
    double endedAt = -1;
    // The cap keeps a count-down that never ends from hanging the test; 600 frames are well over
    // the 4 s needed at 90 frames a second.
    for (int i = 0; i < 600 && endedAt < 0; ++i) {
        Frames(1);
        for (auto& t : NewCountTexts()) texts.push_back(t);
        if (gc->CheckState(State::ENDGAME)) endedAt = engine.time.time;
    }
    ASSERT_EQ(texts.size(), 3u);
    const char* digits[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].first, digits[i]);
        EXPECT_NEAR(texts[i].second - rest, i + 1.0, kFrame + 1e-6) << digits[i];
    }
    EXPECT_NEAR(endedAt - texts[2].second, 1.0, kFrame + 1e-6);
    EXPECT_EQ(gc->lastEndReason, GameplayController::EndReason::Rest);
    EXPECT_TRUE(gc->panelEnd->shown);
}

TEST_F(GameplayTest, MovingBeforeThreeCancelsForFree) {
    StartScene();
    Throw();
    Rest();
    // "3" appears after 1 s, so this movement comes before the count-down has used one of the
    // four.
    Seconds(0.5);
    Move();
    EXPECT_TRUE(gc->CheckState(State::SIMULATING));
    EXPECT_EQ(gc->endMoveCount(), 4);
    // Long enough for "3" to have appeared if the cancelled count-down were still running.
    Seconds(2);
    EXPECT_TRUE(NewCountTexts().empty());
}

// Each count-down that shows "3" uses one of the four; the one that uses the last can no longer
// be cancelled, so three paid cancellations are possible (free ones before "3" come on top).
TEST_F(GameplayTest, CancellationsAfterThreeRunOutAndTheLastCountDownEnds) {
    StartScene();
    Throw();
    Rest();
    Seconds(0.5);
    Move();  // free
    for (int i = 0; i < 3; ++i) {
        Rest();
        Seconds(1.5);  // "3" has been shown
        Move();
        EXPECT_TRUE(gc->CheckState(State::SIMULATING)) << "cancellation " << i + 1;
        // The count drops when "3" is shown, not when the body moves: 3, 2 and 1 after the three
        // passes. The next count-down takes it to 0.
        EXPECT_EQ(gc->endMoveCount(), 3 - i);
    }
    double rest = Rest();
    Seconds(1.5);
    Move();  // no longer cancels
    EXPECT_TRUE(gc->CheckState(State::COUNTENDGAME));
    EXPECT_EQ(gc->endMoveCount(), 0);
    RunUntilEnd();
    // The end still comes 4 s after the rest, so the ignored movement neither stopped nor
    // restarted the count.
    EXPECT_NEAR(engine.time.time - rest, 4.0, kFrame + 1e-6);
    EXPECT_EQ(gc->lastEndReason, GameplayController::EndReason::Rest);
}

TEST_F(GameplayTest, ARetryCancelsARunningCountDownAndRestoresTheCancellations) {
    StartScene();
    Throw();
    Rest();
    // Past "3", so one of the four is already used and the reset has something to restore.
    Seconds(1.5);
    gc->ResetPose();
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_EQ(gc->endMoveCount(), 4);
    // The old count-down had 2.5 s left; waiting 4 s proves it cannot end the new attempt.
    Seconds(4);
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_FALSE(gc->panelEnd->shown);
}

TEST_F(GameplayTest, HazardsReachTheAttemptThroughTheLevelHostAndEveryGoalKindIsTalliedPerAttempt) {
    StartScene();
    LevelHost& level = GameplayLevelHost();
    EXPECT_TRUE(level.CheckState(State::PREPARE));
    Throw();
    EXPECT_TRUE(level.CheckState(State::SIMULATING));
    // The goal on the ladder is a score: bombs and arrows do not advance it, but are tallied.
    level.AddGoal(1, GoalType::TNT);
    // Two separate calls of the same kind, so the tally must add up and not merely be set.
    level.AddGoal(1, GoalType::TNT);
    level.AddGoal(1, GoalType::Arrows);
    // This amount follows just the kind of the current goal, whereas attemptGoals keeps a tally
    // for each kind, indexed by GoalType, until ResetPose zeroes it.
    EXPECT_FLOAT_EQ(PlayerData::TemporaryPlayedAmount(), 0);
    EXPECT_FLOAT_EQ(gc->attemptGoals[size_t(GoalType::TNT)], 2);
    EXPECT_FLOAT_EQ(gc->attemptGoals[size_t(GoalType::Arrows)], 1);
    Rest();
    RunUntilEnd();
    gc->ResetPose();
    EXPECT_FLOAT_EQ(gc->attemptGoals[size_t(GoalType::TNT)], 0);
    EXPECT_FLOAT_EQ(gc->attemptGoals[size_t(GoalType::Arrows)], 0);
}

TEST_F(GameplayTest, ScoreCountsOnlyWhileSimulating) {
    StartScene();
    gc->addScore(500, ScoreType::Damage);  // before the throw
    EXPECT_EQ(gc->score.TotalScore, 0);
    Throw();
    gc->addScore(120, ScoreType::Damage);
    EXPECT_EQ(gc->score.DamageScore, 120);
    // Points also count towards the current goal, which is a score goal here.
    EXPECT_FLOAT_EQ(PlayerData::TemporaryPlayedAmount(), 120);
    EXPECT_EQ(PlayerData::LevelBest().value()[0], 120);  // the best rises during the throw

    Rest();
    gc->addScore(300, ScoreType::Break);  // during the count-down
    EXPECT_EQ(gc->score.TotalScore, 120);
    EXPECT_EQ(PlayerData::LevelBest().value()[0], 120);
    // Unlike addScore, AddGoal is still accepted during the count-down: 120 + 30 = 150.
    gc->AddGoal(30, GoalType::Score);  // goal amounts still count
    EXPECT_FLOAT_EQ(PlayerData::TemporaryPlayedAmount(), 150);

    RunUntilEnd();
    gc->addScore(300, ScoreType::Break);  // after the end
    EXPECT_EQ(gc->score.TotalScore, 120);
    EXPECT_EQ(gc->gameUI->scoreText, "得分: 120");
}

TEST_F(GameplayTest, BeatingTheBestNeedsOnePointMore) {
    StartScene();
    // The first entry belongs to the level being played. The second must come through unchanged,
    // which the comparison of the whole table checks below.
    PlayerData::SetLevelBest({100, -1});
    Throw();
    // Equalling the old best of 100 is not a new best; the single point that follows makes it 101.
    gc->addScore(100, ScoreType::Damage);
    EXPECT_FALSE(gc->isBestScore());
    gc->addScore(1, ScoreType::Damage);
    EXPECT_TRUE(gc->isBestScore());
    EXPECT_EQ(PlayerData::LevelBest().value(), (std::vector<int64_t>{101, -1}));
    EXPECT_EQ(gc->gameUI->bestScoreText, "最高分: 101");
    Rest();
    RunUntilEnd();
    EXPECT_EQ(gc->particleCtrller->fireworksStarted, 1);
}

TEST_F(GameplayTest, ADamagedBestTableIsKeptAsideAndTheBestCountsAgain) {
    for (const char* damaged : {"", "abc", "0:x:-1"}) {
        SCOPED_TRACE(damaged);
        bx::LogCapture log;
        store.DeleteAll();
        PlayerData::SetIsFirstTime(1);
        // An empty case skips this write, so the key stays absent after DeleteAll. The other two
        // store text that cannot be read as a table of numbers.
        if (*damaged) store.SetString(keys::kLevelBest, damaged);
        StartScene(0, false);
        Throw();
        gc->addScore(250, ScoreType::Damage);
        // The second hit finds the table already rebuilt, so the best goes on to 500 and the log
        // still holds one message.
        gc->addScore(250, ScoreType::Damage);
        EXPECT_EQ(gc->score.TotalScore, 500);
        EXPECT_FLOAT_EQ(PlayerData::TemporaryPlayedAmount(), 500);
        EXPECT_TRUE(gc->isBestScore());
        auto best = PlayerData::LevelBest();
        ASSERT_TRUE(best);
        // A rebuilt table has its full size, with -1 in the entry checked for a level not played
        // yet.
        ASSERT_EQ(best.value().size(), 30u);  // the first run's table
        EXPECT_EQ(best.value()[0], 500);
        EXPECT_EQ(best.value()[1], -1);
        if (*damaged) {
            EXPECT_EQ(store.GetString("LevelBest.corrupt"), damaged);  // kept as it was
        }
        EXPECT_EQ(log.Count("LevelBest"), 1u);
        Rest();
        RunUntilEnd();
        EXPECT_EQ(gc->lastPayout, 550);
        engine.world.Clear();
    }
}

TEST_F(GameplayTest, AThrowThatNeverRestsEndsAfterNinetySeconds) {
    StartScene();
    Throw();
    double thrown = gc->startTime();
    int clicks = 0;
    // At 90 frames a second 9000 frames are 100 s, enough to pass the 90 s limit while still
    // bounding the loop.
    for (int i = 0; i < 9000 && !gc->CheckState(State::ENDGAME); ++i) {
        Frames(1);
        if (gc->OnlinePanel->activeSelf()) {  // 60 s in, the online panel slows the game: the player clicks
            // Without the click the time scale would stay at 0.001, and the remaining 30 s of game
            // time would take about 30000 s of simulated frames.
            gc->OnlineClick();
            ++clicks;
        }
    }
    // The panel's timer starts again when it opens, so a second panel would be due near 120 s,
    // after the attempt is over.
    EXPECT_EQ(clicks, 1);
    double elapsed = engine.time.time - thrown;
    EXPECT_GT(elapsed, 90.0);
    EXPECT_LE(elapsed, 90.0 + kFrame + 1e-6);
    EXPECT_EQ(gc->lastEndReason, GameplayController::EndReason::Time);
    EXPECT_TRUE(NewCountTexts().empty());
    EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "ShowWin"), 1);
}

TEST_F(GameplayTest, TheOnlinePanelComesAfterSixtySecondsOfScaledTime) {
    StartScene();
    bx::Object* panel = gc->OnlinePanel.get();
    ASSERT_NE(panel, nullptr);
    engine.time.timeScale = 0;  // paused: the timer stands still
    Seconds(70);
    EXPECT_FALSE(panel->activeSelf());
    engine.time.timeScale = 1;
    // Kept below 60 s so that the next second crosses the limit; the 70 s spent paused must not
    // have counted.
    Seconds(59.5);
    EXPECT_FALSE(panel->activeSelf());
    Seconds(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.001f);
    EXPECT_EQ(host.calls().back(), "ShowTips");
    // The timer restarts as the panel opens and then hardly moves, because half a second at scale
    // 0.001 adds about 0.0005.
    EXPECT_LT(gc->timer, 0.01f);

    int64_t coins = PlayerData::Coin();
    gc->OnlineClick();
    EXPECT_EQ(PlayerData::Coin(), coins + 500);
    EXPECT_EQ(gc->gameUI->coinText, std::to_string(coins + 500));
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    EXPECT_FALSE(panel->activeSelf());
}

// The panel's own button collects, by the pointer or by Enter: the player is never left at 0.001.
TEST_F(GameplayTest, TheOnlinePanelsButtonCollectsByPointerOrEnter) {
    bx::MediaOptions offscreen;
    offscreen.offscreen = true;
    // A local object that the engine knows by pointer, so it has to be removed from the engine
    // before this function returns.
    bx::Media media(offscreen);
    engine.AddSubsystem(&media);
    StartScene();
    bx::Object* panel = gc->OnlinePanel.get();
    ASSERT_NE(panel, nullptr);
    // Sets the timer to its limit instead of waiting 60 s. An ASSERT that fails inside the lambda
    // leaves the lambda, not the test.
    auto showPanel = [&] {
        gc->timer = 60;
        Frames(2);
        ASSERT_TRUE(panel->activeSelf());
        ASSERT_FLOAT_EQ(engine.time.timeScale, 0.001f);
    };
    auto* button = panel->Find("Panel/Collect");
    ASSERT_NE(button, nullptr);
    int64_t coins = PlayerData::Coin();

    showPanel();
    // Drawn over everything else, the end panel included.
    gc->panelEnd->object()->SetActive(true);
    // The layout lists widgets in drawing order, so the last entry is the one on top.
    auto order = bx::UiLayout::Compute(engine.world).order;
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(order.back().widget->object()->IsChildOf(panel)) << order.back().widget->object()->Path();
    bx::Vec2 at = button->GetComponent<bx::Widget>()->CanvasPosition();
    // Press and release get a frame each, so both are seen as separate events.
    media.input.PressPointer(at);
    Frames(1);
    media.input.ReleasePointer(at);
    Frames(1);
    EXPECT_EQ(PlayerData::Coin(), coins + 500);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);

    showPanel();
    media.input.PressKey(bx::Key::Enter);
    Frames(1);
    // Released so that the later press with the panel hidden is a new press and not a key still
    // held.
    media.input.ReleaseKey(bx::Key::Enter);
    Frames(1);
    EXPECT_EQ(PlayerData::Coin(), coins + 1000);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);

    media.input.PressKey(bx::Key::Enter);  // Enter with the panel hidden pays nothing
    Frames(2);
    EXPECT_EQ(PlayerData::Coin(), coins + 1000);
    // Scene objects go before the media subsystem is detached and destroyed.
    engine.world.Clear();
    engine.RemoveSubsystem(&media);
}

TEST_F(GameplayTest, EndOfAttemptPaysAndOpensThePanel) {
    host.SetPolicy(HostPolicy::Fail);  // a failing host changes nothing
    StartScene(1);
    PlayerData::SetCoin(100);
    Throw();
    // 12000 + 345 gives the total of 12345 checked below, so both kinds of points must reach the
    // total.
    gc->addScore(12000, ScoreType::Damage);
    gc->addScore(345, ScoreType::Air);
    Rest();
    RunUntilEnd();
    EXPECT_EQ(gc->lastPayout, 13700);
    ASSERT_TRUE(gc->panelEnd->last);
    const auto& f = *gc->panelEnd->last;
    EXPECT_EQ(f.score.TotalScore, 12345);
    EXPECT_EQ(f.coins, 13700);
    EXPECT_EQ(f.selectedID, 1);
    EXPECT_EQ(f.vehicleID, -1);
    EXPECT_EQ(f.partCount, 0);
    // Payout plus the Score goal's reward (met: 12 345 >= 1000), paid twice.
    EXPECT_EQ(PlayerData::Coin(), 100 + 13700 + 20);
    EXPECT_EQ(gc->gameUI->coinText, std::to_string(100 + 13700 + 20));
}

TEST_F(GameplayTest, MeetingTheFirstGoalPaysTwiceAndMovesToBones) {
    StartScene();
    Throw();
    // Feeds the goal directly and leaves the score at 0, so any coins at the end can come just
    // from the reward.
    gc->AddGoal(1000, GoalType::Score);
    Rest();
    RunUntilEnd();
    EXPECT_TRUE(gc->lastGoalMet);
    EXPECT_EQ(PlayerData::Coin(), 20);  // no score: no payout, 10 + 10 of reward
    EXPECT_EQ(PlayerData::CurrentLevelGoal(), 0);
    EXPECT_EQ(PlayerData::CurrentLevelProgress(), 2);
    EXPECT_EQ(PlayerData::CurrentLevelPlayedAmount(), 0.0f);
    // The stored ladder has already moved on, but the goal object on display stays the finished
    // one until about 2 s after the end.
    EXPECT_EQ(gc->_currentGoal->Type(), GoalType::Score);
    Seconds(2.05);
    ASSERT_TRUE(gc->_currentGoal);
    EXPECT_EQ(gc->_currentGoal->Type(), GoalType::Bones);
    EXPECT_EQ(gc->_currentGoal->Amount(), 1);
    EXPECT_EQ(gc->_currentGoal->Reward, 20);
    EXPECT_EQ(gc->_currentGoal->InOneDismount(), PlayerData::CurrentLevelIsOnce() == 1);
    Seconds(5);
    EXPECT_TRUE(gc->gameUI->goalShown);  // the next goal stays shown
}

TEST_F(GameplayTest, LadderStepsAtTheTopAndIntoVelocity) {
    StartScene();
    PlayerData::SetCurrentLevelGoal(3);
    // Kind 12 is the last on a rung, so meeting it raises the rung from 3 to 4 and starts again at
    // kind 1.
    PlayerData::SetCurrentLevelProgress(12);
    EXPECT_TRUE(gc->CheckGoal(90, Goal(GoalType::Meters, 3, false)));
    EXPECT_EQ(PlayerData::CurrentLevelGoal(), 4);
    EXPECT_EQ(PlayerData::CurrentLevelProgress(), 1);
    gc->LoadNewGoalData();
    EXPECT_EQ(gc->_currentGoal->Amount(), 2000);
    EXPECT_EQ(gc->_currentGoal->Reward, 50);

    // Meeting kind 6 leads to kind 7. Eight repeats make it unlikely that a random draw would give
    // 1 each time by luck.
    for (int i = 0; i < 8; ++i) {
        PlayerData::SetCurrentLevelProgress(6);
        ASSERT_TRUE(gc->CheckGoal(1e9f, Goal(GoalType::ScoreWithoutVehicle, 4, false)));
        EXPECT_EQ(PlayerData::CurrentLevelIsOnce(), 1);  // kind 7 is always one-attempt
    }
    // Other kinds draw one-attempt or not, both turning up.
    std::set<int> drawn;
    for (int i = 0; i < 32; ++i) {
        // Put back to kind 1 on each pass, so the goal that follows is kind 2, whose one-attempt
        // flag is drawn at random.
        PlayerData::SetCurrentLevelProgress(1);
        gc->CheckGoal(1e9f, Goal(GoalType::Score, 4, false));
        drawn.insert(PlayerData::CurrentLevelIsOnce());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
}

TEST_F(GameplayTest, BankedProgressOverThreeAttemptsMeetsAtTheThird) {
    // The stored goal is set before the scene starts, since preparing the attempt loads the goal
    // from it.
    PlayerData::SetCurrentLevelGoal(2);
    PlayerData::SetCurrentLevelProgress(4);  // Air, 4 s
    StartScene();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (attempt > 1) gc->ResetPose();
        Frames(1);
        Throw();
        gc->AddGoal(1.5f, GoalType::Air);
        Rest();
        RunUntilEnd();
        // Banked amounts run 1.5, 3.0 and 4.5; the third is the first to reach the target of 4.
        EXPECT_FLOAT_EQ(gc->lastGoalBanked, 1.5f * attempt);
        EXPECT_EQ(gc->lastGoalMet, attempt == 3) << "attempt " << attempt;
        // Meeting a goal clears the stored amount, so the carried total is checked just for the
        // first two attempts.
        if (attempt < 3) {
            EXPECT_FLOAT_EQ(PlayerData::CurrentLevelPlayedAmount(), 1.5f * attempt);
        }
    }
    // The text is capped at the target although 4.5 was banked.
    EXPECT_EQ(gc->gameUI->goalProgress, "(4/4)");
    EXPECT_TRUE(gc->gameUI->goalReached);
    EXPECT_EQ(PlayerData::CurrentLevelProgress(), 5);
}

TEST_F(GameplayTest, OneAttemptGoalsStartOverAndExactTargetsMeet) {
    PlayerData::SetCurrentLevelGoal(2);
    PlayerData::SetCurrentLevelProgress(4);
    PlayerData::SetCurrentLevelIsOnce(1);
    StartScene();
    Throw();
    // Half a second short of the target of 4. A one-attempt goal stores nothing, so the next
    // attempt must reach 4 on its own.
    gc->AddGoal(3.5f, GoalType::Air);
    Rest();
    RunUntilEnd();
    EXPECT_FALSE(gc->lastGoalMet);
    EXPECT_EQ(PlayerData::CurrentLevelPlayedAmount(), 0.0f);

    gc->ResetPose();
    Frames(1);
    EXPECT_EQ(PlayerData::TemporaryPlayedAmount(), 0.0f);
    Throw();
    // Exactly the target: reaching it is enough, and without the 3.5 of the first attempt the
    // banked amount stays 4.
    gc->AddGoal(4, GoalType::Air);
    gc->AddGoal(10, GoalType::Flips);  // another kind: ignored
    Rest();
    RunUntilEnd();
    EXPECT_TRUE(gc->lastGoalMet);
    EXPECT_FLOAT_EQ(gc->lastGoalBanked, 4);
}

TEST_F(GameplayTest, TheVelocityGoalCountsTheTopSpeedAtTheEnd) {
    PlayerData::SetCurrentLevelProgress(7);
    PlayerData::SetCurrentLevelIsOnce(1);
    StartScene();
    gc->pBar->SetValue(1);
    // The speed is forced before the push and no AddGoal call is made, so the banked 20 must come
    // from the body's top speed.
    body()->ForceSpeed(20.9f);  // truncated to 20: exactly the rung-0 target
    gc->StartPush();
    Frames(3);
    Rest();
    RunUntilEnd();
    EXPECT_TRUE(gc->lastGoalMet);
    EXPECT_FLOAT_EQ(gc->lastGoalBanked, 20);
}

TEST_F(GameplayTest, StartPushTwiceAndEjectWithoutABodyDoNothing) {
    StartScene();
    Throw();
    double first = gc->startTime();
    // Time moves on, so a second push that restarted the attempt would show as a different start
    // time.
    Frames(10);
    gc->StartPush();
    EXPECT_EQ(gc->startTime(), first);
    gc->Eject();
    EXPECT_TRUE(body()->ejected);
    // Removes the body while the attempt is still simulating; the calls below must then cope
    // without one and leave the state alone.
    gc->CleanArea();
    Frames(1);
    gc->Eject();
    gc->StartPush();
    EXPECT_TRUE(gc->CheckState(State::SIMULATING));
}

TEST_F(GameplayTest, DebugKeysHideTheInterfaceAndEject) {
    StartScene();
    bx::Input input;
    // Installs a local object as the global input, so it is set back to null before the object
    // goes out of scope.
    bx::SetCurrentInput(&input);
    Throw();
    input.PressKey(bx::Key::A);
    Frames(1);
    EXPECT_TRUE(body()->ejected);
    input.PressKey(bx::Key::B);
    Frames(1);
    EXPECT_FALSE(gc->uiobjects->activeSelf());
    bx::SetCurrentInput(nullptr);
}

TEST_F(GameplayTest, ResetVideoReplyUnlocksTheResetControl) {
    StartScene();
    bx::Object* lock = gc->resetLock.get();
    ASSERT_NE(lock, nullptr);
    lock->SetActive(true);
    gc->ResetVideo();
    EXPECT_TRUE(lock->activeSelf());
    // The reply arrives on a later frame and not inside ResetVideo, which is why the lock is still
    // active just above.
    Frames(1);
    EXPECT_FALSE(lock->activeSelf());

    // A host that does not answer must leave the control locked, however long the player waits.
    host.SetPolicy(HostPolicy::Silent);
    lock->SetActive(true);
    gc->ResetVideo();
    Seconds(5);
    EXPECT_TRUE(lock->activeSelf());
}

TEST_F(GameplayTest, WithoutASettingsObjectTheSceneIsLeftUnprepared) {
    // Loads the scene directly instead of through StartScene, so there is no settings object when
    // the controller starts.
    ASSERT_TRUE(engine.world.LoadSceneNow("Gameplayandroidgame"));
    gc = GameplayController::instance;
    for (auto& n : gc->ListCharacter) n = "test/stand_in";
    Frames(2);
    EXPECT_EQ(gc->stickman(), nullptr);
    EXPECT_FALSE(gc->_currentGoal);
    // With no attempt prepared, a push must not start one, so the state stays at PREPARE.
    gc->StartPush();
    gc->addScore(10, ScoreType::Air);
    EXPECT_TRUE(gc->CheckState(State::PREPARE));
}

}  // namespace
}  // namespace brondix::test
