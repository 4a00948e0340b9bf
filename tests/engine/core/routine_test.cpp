// Routines, delayed calls by name and named messages on the virtual clock.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace bx::test {
namespace {

// Runs coroutines, delayed calls and named messages on a clock the tests advance themselves, and
// checks when each one resumes, fires or is dropped. Counting's routines write a label and the
// game time whenever they get past a wait. Caller binds names to handlers in its constructor, so
// calls and messages by name have something to reach. A test starts some work, advances time, and
// reads the marks or counters.
struct Counting : Component {
    std::vector<std::pair<std::string, double>> marks;
    void Mark(const std::string& what) { marks.emplace_back(what, engine().time.time); }

    Routine Scaled(double s) {
        Mark("begin");
        co_await WaitSeconds(s);
        Mark("end");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        Mark("real");
    }
    Routine CountDown() {
        for (const char* n : {"3", "2", "1"}) {
            co_await WaitSeconds(1);
            Mark(n);
        }
        co_await WaitSeconds(1);
        Mark("end");
    }
    Routine Steps(int n) {
        for (int i = 0; i < n; ++i) co_await NextFixedStep();
        Mark("steps");
    }
};

class RoutineTest : public EngineTest {
protected:
    Counting* c = Make("c")->AddComponent<Counting>();
    // Gives the time of the first mark with this label, or -1 if the routine has not got that far.
    double At(const std::string& what) {
        for (auto& [w, t] : c->marks)
            if (w == what) return t;
        return -1;
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndEndsOnTheFirstFrameAfter) {
    c->StartRoutine(c->Scaled(0.5));
    EXPECT_EQ(c->marks.size(), 1u);
    // 0.48 s is short of the 0.5 s wait, and 0.03 s more passes it.
    Seconds(0.48);
    EXPECT_EQ(c->marks.size(), 1u);
    Seconds(0.03);
    ASSERT_EQ(c->marks.size(), 2u);
    // A wait ends on a frame, so it may be up to 1/90 s late. The next check allows it to be early
    // only by rounding error.
    EXPECT_NEAR(At("end"), 0.5, 1.0 / 90 + 1e-6);
    EXPECT_GE(At("end"), 0.5 - 1e-9);
}

TEST_F(RoutineTest, CountDownSteps1sApartUnderTimeScale) {
    const float scales[] = {1.0f, 0.3f};
    for (float scale : scales) {
        // The same labels return in the second pass, so the old marks have to go.
        c->marks.clear();
        engine.time.timeScale = scale;
        double t0 = engine.time.time;
        c->StartRoutine(c->CountDown());
        // Dividing by the scale gives 5 s of game time in both passes, enough for four waits of 1
        // s.
        Seconds(5.0 / scale);
        ASSERT_EQ(c->marks.size(), 4u) << scale;
        // The tolerance is just over one frame of 1/90 s even for the fourth mark, so lateness
        // must not add up from wait to wait.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c->marks[size_t(i)].second - t0, i + 1, 0.012) << scale;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    engine.time.timeScale = 0;
    c->StartRoutine(c->Scaled(0.1));
    c->StartRoutine(c->Real(0.5));
    Seconds(1);
    EXPECT_EQ(At("end"), -1);
    // Marks carry game time, which stands still here, so only the presence of this one is checked
    // and not its value.
    EXPECT_NE(At("real"), -1);
    engine.time.timeScale = 1;
    Seconds(0.2);
    EXPECT_NE(At("end"), -1);
}

TEST_F(RoutineTest, FixedStepWaitsCountSteps) {
    c->StartRoutine(c->Steps(10));
    Seconds(0.17);  // 9 steps of 0.018
    EXPECT_EQ(At("steps"), -1);
    // The total is now 0.2 s, past the tenth step at 0.18 s.
    Seconds(0.03);
    EXPECT_NE(At("steps"), -1);
}

TEST_F(RoutineTest, StopByNameAndStopAllOnlyTouchTheOwnersRoutines) {
    auto* other = Make("other")->AddComponent<Counting>();
    c->StartRoutine(c->Scaled(0.2), "flash");
    c->StartRoutine(c->Real(0.2), "slow");
    other->StartRoutine(other->Scaled(0.2), "flash");
    c->Invoke("nothing", 0.1f);  // delayed calls survive StopAllRoutines
    c->StopRoutine("flash");
    // Only "slow" is left on this component; the other's "flash" has the same name but another
    // owner, and finishes below.
    EXPECT_EQ(engine.routines.CountFor(c), 1u);
    c->StopAllRoutines();
    EXPECT_EQ(engine.routines.CountFor(c), 0u);
    EXPECT_TRUE(c->IsInvoking("nothing"));
    Seconds(0.5);
    EXPECT_EQ(At("end"), -1);
    EXPECT_EQ(At("real"), -1);
    ASSERT_EQ(other->marks.size(), 2u);
}

TEST_F(RoutineTest, RoutineStoppingItselfAndOwnerDestroyedMidWait) {
    struct SelfStop : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // The call returns into the routine it stops, which runs on to its next co_await and
            // is not resumed from there. The counter after that wait stays 0.
            StopAllRoutines();
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = Make("s")->AddComponent<SelfStop>();
    s->StartRoutine(s->Run());
    Frames(5);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.routines.count(), 0u);

    c->StartRoutine(c->Scaled(1));
    engine.world.Destroy(c->object());
    // 200 frames are about 2.2 s, well past the 1 s wait, so a routine left behind would have come
    // due.
    Frames(200);
    EXPECT_EQ(engine.routines.count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    c->StartRoutine(c->Scaled(0.1));
    c->object()->SetActive(false);
    // Switched back on with no frame in between: even so, the routine does not come back.
    c->object()->SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(At("end"), -1);
}

struct Caller : Component {
    int once = 0, repeat = 0;
    std::string got;
    Caller() {
        BindMethod("Once", [this] { ++once; });
        BindMethod("Tick", [this] { ++repeat; });
        // Takes the argument only if it holds a string; with another kind, got keeps its value.
        BindMethod("Reply", [this](const MessageArg& a) {
            if (auto* s = std::get_if<std::string>(&a)) got = *s;
        });
    }
};

TEST_F(RoutineTest, DelayedAndRepeatingCallsByNameWithCancel) {
    auto* k = Make("k")->AddComponent<Caller>();
    k->Invoke("Once", 2);
    k->InvokeRepeating("Tick", 0.5f, 0.25f);
    // 1.98 s is just short of the 2 s call, and 2.01 s just past it. The eighth tick is due only
    // at 2.25 s.
    Seconds(1.98);
    EXPECT_EQ(k->once, 0);
    Seconds(0.03);
    EXPECT_EQ(k->once, 1);
    EXPECT_EQ(k->repeat, 7);  // 0.5, 0.75, ... 2.0
    k->CancelInvoke("Tick");
    Seconds(1);
    EXPECT_EQ(k->repeat, 7);
    EXPECT_FALSE(k->IsInvoking("Tick"));

    engine.time.timeScale = 0;  // delayed calls run on game time
    k->Invoke("Once", 0.1f);
    Seconds(1);
    EXPECT_EQ(k->once, 1);
    engine.time.timeScale = 1;
    Seconds(0.2);
    EXPECT_EQ(k->once, 2);
    k->Invoke("Once", 0.1f);
    // Without a name this cancels whatever the component has pending.
    k->CancelInvoke();
    Seconds(0.2);
    EXPECT_EQ(k->once, 2);
}

TEST_F(RoutineTest, MessagesArriveNextFrameAndLateOnesAreIgnored) {
    LogCapture log;
    auto* k = Make("Receiver")->AddComponent<Caller>();
    engine.messages.Post("Receiver", "Reply", std::string("ok"));
    EXPECT_EQ(k->got, "");
    Frames(1);
    EXPECT_EQ(k->got, "ok");

    engine.messages.Post("Receiver", "Missing");
    engine.messages.Post("Nobody", "Reply", std::string("x"));
    engine.world.Destroy(k->object());
    // The object can still be addressed because its destruction waits for the end of the frame. By
    // delivery it is gone, which makes this one of the three ignored messages.
    engine.messages.Post(k->object(), "Reply", std::string("late"));
    Frames(2);
    EXPECT_EQ(log.Count("ignored"), 3u);
}

TEST_F(RoutineTest, MessagesByNameDoNotCrossIntoTheNextScene) {
    // Both scenes have a "Receiver"; a reply meant for the old one must not reach the new one.
    engine.world.SetSceneLoader([](World& w, const std::string&) {
        w.Create("Receiver")->AddComponent<Caller>();
        return true;
    });
    Object* kept = Make("Kept");
    auto* keeper = kept->AddComponent<Caller>();
    engine.world.KeepAcrossScenes(kept);
    engine.world.LoadSceneNow("a");
    LogCapture log;
    engine.messages.Post("Receiver", "Reply", std::string("for a"));
    engine.messages.Post("Kept", "Reply", std::string("kept"));
    // Loaded before a frame has delivered the posts, so both are still waiting when the scene
    // changes. The one for "Receiver" must be dropped though the name exists again, while the kept
    // object still gets its own.
    engine.world.LoadSceneNow("b");
    auto* fresh = engine.world.Find("Receiver")->GetComponent<Caller>();
    Frames(1);
    EXPECT_EQ(fresh->got, "");
    EXPECT_EQ(log.Count("sent to the scene before"), 1u);
    EXPECT_EQ(keeper->got, "kept");
    engine.messages.Post("Receiver", "Reply", std::string("for b"));
    Frames(1);
    EXPECT_EQ(fresh->got, "for b");
}

TEST(RandomTest, RangesAndSeeds) {
    Random a(7), b(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int n = a.Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawLow = sawLow || n == 3;
        EXPECT_EQ(n, b.Range(3, 6));
        float x = a.Range(-1.0f, 2.0f);
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 2.0f);
        // Draws and discards the float that a has just used, to keep the two generators in step
        // for the next comparison.
        b.Range(-1.0f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound, although the upper bound of an integer range is
    // otherwise excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace bx::test
