// Lifecycle order, activation cascades and deferred destruction.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace bx::test {
namespace {

// Drives the world frame by frame and compares the calls its components receive with an expected
// sequence. Recorder appends its tag and the hook's name to the shared log, a test advances time
// with Frames or Seconds, and Take hands the log over and empties it. An expectation therefore
// covers only what happened since the previous Take. Other tests read poses, look-ups and a kept
// singleton straight from the objects.
std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void OnCreate() override { g_calls.push_back(tag + ".create"); }
    void OnEnable() override { g_calls.push_back(tag + ".enable"); }
    void Start() override { g_calls.push_back(tag + ".start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".fixed"); }
    void Update() override { g_calls.push_back(tag + ".update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".late"); }
    void OnDisable() override { g_calls.push_back(tag + ".disable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".destroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    // The log is a global that outlasts a test, so it is emptied before each one.
    LifecycleTest() { g_calls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

TEST_F(LifecycleTest, FirstFrameRunsHandlersInOrder) {
    Object* o = Make("a");
    o->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.create", "r.enable"}));
    // 90 fps, 0.018 s step: the first frame (0.0111 s) has no step, the second has one.
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.start", "r.update", "r.late"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.fixed", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = Make("a")->AddComponent<Counter>();
    Seconds(1.8);  // 100 steps of 0.018 s
    // One step of tolerance, because frames of 1/90 s do not divide evenly into steps of 0.018 s
    // and the last step can fall on either side of the end.
    EXPECT_NEAR(c->steps, 100, 1);
    engine.time.timeScale = 0;
    int before = c->steps;
    Seconds(1);
    EXPECT_EQ(c->steps, before);
    engine.time.timeScale = 0.5f;
    Seconds(1.8);
    // 1.8 s at half speed is 0.9 s of game time, and 0.9 / 0.018 = 50 steps.
    EXPECT_NEAR(c->steps - before, 50, 1);
}

TEST_F(LifecycleTest, DeactivationCascadesToEverythingBelow) {
    Object* root = Make("root");
    Object* child = Make("child", root);
    Object* grandchild = Make("grandchild", child);
    // The child between these two has no Recorder, so a call on the grandchild shows that the
    // cascade passes through it.
    root->AddComponent<Recorder>("root");
    grandchild->AddComponent<Recorder>("gc");
    Frames(1);
    Take();

    root->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.disable", "gc.disable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    Frames(2);
    EXPECT_TRUE(Take().empty());  // inactive: no calls

    child->SetActive(false);  // hidden under an inactive parent: nothing changes yet
    // The cascade stops at the child, which is now off in its own right, so the grandchild stays
    // silent until the child is switched on below.
    root->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.enable"}));
    child->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"gc.enable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    Object* o = Make("a");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    struct Killer : Component {
        Object* victim = nullptr;
        bool victimAnsweredAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            object()->world().Destroy(victim);
            // Asked straight after Destroy in the same update: the victim still has to answer,
            // since its removal waits for the end of the frame.
            victimAnsweredAfterDestroy = victim->GetComponent<Recorder>() != nullptr;
            // Cleared so that later updates do not touch an object that is gone by then.
            victim = nullptr;
        }
    };
    Object* victim = Make("victim");
    victim->AddComponent<Recorder>("v");
    Make("child", victim)->AddComponent<Recorder>("c");
    Ref<Object> ref(victim);
    auto* killer = Make("killer")->AddComponent<Killer>();
    Frames(1);
    Take();
    // Set only after a full frame has been taken, so the log below holds just the frame in which
    // the victim is destroyed.
    killer->victim = victim;
    Frames(1);
    EXPECT_TRUE(killer->victimAnsweredAfterDestroy);
    auto calls = Take();
    // The victim's update already ran this frame before the killer's; after Destroy no late update.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "v.late"), 0);
    // The child goes with its parent, and its destroy is the last call recorded in the frame.
    EXPECT_EQ(calls.back(), "c.destroy");
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.world.Find("victim"), nullptr);
}

// The passes skip components without the hook; with most of the world hookless, destroyed and
// made again, the ones with hooks are still called, in creation order, and only while they live.
TEST_F(LifecycleTest, HookPassesKeepTheirOrderThroughManyHooklessComponents) {
    struct Hookless : Component {};
    auto crowd = [&](int n) {
        Object* o = Make("crowd");
        for (int i = 0; i < n; ++i) o->AddComponent<Hookless>();
        return o;
    };
    // The order of creation is 150 hookless, a, b, 150 hookless, c. Destroying the first crowd and
    // b opens gaps before and between the recorders, and 300 more hookless ones then come ahead of
    // d. What must remain is a, c, d in that order.
    Object* first = crowd(150);
    Make("a")->AddComponent<Recorder>("a");
    Object* doomed = Make("b");
    doomed->AddComponent<Recorder>("b");
    crowd(150);
    Make("c")->AddComponent<Recorder>("c");
    Frames(2);
    Take();
    engine.world.Destroy(first);
    engine.world.Destroy(doomed);
    Frames(1);
    crowd(300);
    Make("d")->AddComponent<Recorder>("d");
    // Drops the calls of the frame that destroyed b and the create and enable of d, so only the
    // three frames below are counted.
    Take();
    Frames(3);
    std::vector<std::string> updates;
    for (const auto& call : Take())
        if (call.ends_with(".update")) updates.push_back(call);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.update", "c.update", "d.update", "a.update", "c.update",
                                                 "d.update", "a.update", "c.update", "d.update"}));
}

TEST_F(LifecycleTest, DelayedDestroyOnGameTime) {
    Object* o = Make("a");
    Ref<Object> ref(o);
    engine.world.Destroy(o, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and past it.
    Seconds(0.4);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdate) {
    struct Spawner : Component {
        void Update() override {
            if (done) return;
            // Set before creating anything, so the spawner makes one object and not one per frame.
            done = true;
            object()->world().Create("spawned")->AddComponent<Recorder>("s");
        }
        bool done = false;
    };
    Make("spawner")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.create", "s.enable"}));  // no late update before its start
    Frames(1);
    auto calls = Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "s.start");
}

TEST_F(LifecycleTest, LookUps) {
    Object* root = Make("root");
    Object* a = Make("a", root);
    Object* b = Make("b", root);
    Object* deep = Make("deep", b);
    deep->AddComponent<Recorder>("deep");
    EXPECT_EQ(root->Child(1), b);
    // An index past the last child gives null instead of an assert.
    EXPECT_EQ(root->Child(7), nullptr);
    // A path given to an object starts below it, while the world's paths start at a root's name. A
    // bare name is also found deeper in the tree, as "deep" is.
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(engine.world.Find("root/b/deep"), deep);
    EXPECT_EQ(engine.world.Find("deep"), deep);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep->GetComponent<Recorder>());
    EXPECT_EQ(engine.world.FindComponent<Recorder>(), deep->GetComponent<Recorder>());
    // Only b is switched off; deep is still active itself but inactive in the hierarchy, and that
    // is what hides it from the plain look-ups.
    b->SetActive(false);
    EXPECT_EQ(engine.world.Find("deep"), nullptr);
    EXPECT_EQ(engine.world.FindIncludingInactive("deep"), deep);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    (void)a;
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    Object* p = Make("p");
    p->transform.SetLocalPosition({10, 0, 0});
    p->transform.SetLocalEulerAngles({0, 0, 90});
    Object* c = Make("c");
    c->transform.SetPosition({10, 5, 0});
    c->SetParent(p);
    // The child sits at (0, 5) from the parent in world space. Undoing the parent's 90 degree turn
    // about z makes that (5, 0) locally.
    EXPECT_NEAR(c->transform.localPosition().x, 5, 1e-4);
    EXPECT_NEAR(c->transform.localPosition().y, 0, 1e-4);
    Vec3 w = c->transform.position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 5, 1e-4);
}

TEST(EulerTest, RoundTripsOneConvention) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {350, 200, 5}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        Vec3 probe{0.3f, 0.5f, 0.7f};
        // Compares what the two rotations do to a vector, not their angles, since different angle
        // triples can describe the same rotation. The probe lies on no axis, so a turn about x, y
        // or z moves it.
        Vec3 a = q * probe, b = back * probe;
        EXPECT_NEAR(a.x, b.x, 1e-4) << e.x << "," << e.y << "," << e.z;
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
    // z first, then x, then y: (90, 0, 90) sends +x to +z.
    Vec3 v = Quat::Euler({90, 0, 90}) * Vec3{1, 0, 0};
    // +x turned 90 degrees about z becomes +y, and 90 degrees about x then takes +y to +z.
    EXPECT_NEAR(v.z, 1, 1e-5);
    EXPECT_NEAR(Quat::Euler({0, 0, 30}).AngleZ(), 30, 1e-4);
}

// The first one created claims the static instance and is kept across scenes. A later one finds it
// taken, destroys its own object and returns before asking to be kept.
struct Single : Component {
    static inline Single* instance = nullptr;
    void OnCreate() override {
        if (instance && instance != this) {
            object()->world().Destroy(object());
            return;
        }
        instance = this;
        object()->world().KeepAcrossScenes(object());
    }
    void OnDestroy() override {
        // The twin's destroy runs here too, and without the comparison it would clear the
        // survivor's entry.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(LifecycleTest, KeptSingletonSurvivesSceneLoadsAndItsTwinDestroysItself) {
    engine.world.SetSceneLoader([](World& w, const std::string& name) {
        w.Create("scene-" + name)->AddComponent<Single>();
        return true;
    });
    ASSERT_TRUE(engine.world.LoadSceneNow("MenuGame"));
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    engine.world.LoadScene("Gameplayandroidgame");
    // The two frames cover both the requested load and the deferred destruction of the twin.
    Frames(1);
    Frames(1);
    EXPECT_EQ(Single::instance, first);
    EXPECT_EQ(engine.world.sceneName(), "Gameplayandroidgame");
    EXPECT_NE(engine.world.Find("scene-MenuGame"), nullptr);       // kept
    EXPECT_EQ(engine.world.Find("scene-Gameplayandroidgame"), nullptr);  // the twin destroyed itself
    // Clear takes kept objects as well, so the static pointer does not reach past this test.
    engine.world.Clear();
    EXPECT_EQ(Single::instance, nullptr);
}

}  // namespace
}  // namespace bx::test
