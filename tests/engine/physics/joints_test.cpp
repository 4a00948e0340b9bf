// Hinge and fixed joints: limits, breaking, motors, springs, and destruction mid-notification.
#include <cmath>

#include "physics_fixture.h"

namespace bx::test {
namespace {

class JointsTest : public PhysicsTest {
protected:
    // A horizontal chain of links 0.5 long along +x from (0, 5): link0 is kinematic (the
    // mount), every further link hangs from the one before on a hinge.
    std::vector<HingeJoint*> Chain(int links, float limit, float breakForce) {
        std::vector<HingeJoint*> hinges;
        RigidBody* prev = nullptr;
        for (int i = 0; i < links; ++i) {
            RigidBody* b = Box({0.25f + 0.5f * float(i), 5, 0}, {0.5f, 0.1f, 0.1f}, 1, "link" + std::to_string(i));
            if (!prev) {
                b->SetKinematic(true);
            } else {
                auto* h = b->object()->AddComponent<HingeJoint>();
                h->anchor = {-0.25f, 0, 0};
                h->SetConnectedBody(prev);
                h->useLimits = true;
                h->limits = {-limit, limit};
                h->breakForce = breakForce;
                hinges.push_back(h);
            }
            prev = b;
        }
        return hinges;
    }
};

TEST_F(JointsTest, HingeChainHangsWithinItsLimits) {
    // Each joint carries the links beyond it, so each droops onto its lower limit.
    auto chain = Chain(5, 20, std::numeric_limits<float>::infinity());
    for (auto* h : chain) h->object()->GetComponent<RigidBody>()->SetAngularDrag(2);
    float worst = 0;
    for (int s = 0; s < 300; ++s) {
        Steps(1);
        for (auto* h : chain) worst = std::max(worst, std::fabs(h->angle()));
    }
    // The iterative solver lets a falling chain overshoot a little and a loaded one rest within
    // a few degrees of its stops.
    EXPECT_LT(worst, 20 + 15.0f) << "overshoot while falling onto the limits";
    for (auto* h : chain) EXPECT_NEAR(h->angle(), -20, 4.0f) << h->name();
    // Joined where the anchors say.
    for (auto* h : chain) {
        Vec3 pivot = h->object()->transform.TransformPoint(h->anchor);
        Vec3 onParent = h->connectedBody()->transform().TransformPoint({0.25f, 0, 0});
        EXPECT_LT(Distance(pivot, onParent), 0.02f) << h->name();
    }
}

TEST_F(JointsTest, PulledHarderThanItsBreakForceAHingeBreaksAndReportsTheForce) {
    // Limits set once the chain has come to rest: falling onto its stops jerks harder.
    auto chain = Chain(4, 30, std::numeric_limits<float>::infinity());
    for (auto* h : chain) h->object()->AddComponent<Recorder>();
    Seconds(3);
    for (auto* h : chain) {
        ASSERT_TRUE(h->IsConnected());
        h->breakForce = 200;
    }
    Ref<Joint> top(chain[0]);
    RigidBody* end = chain.back()->object()->GetComponent<RigidBody>();
    int steps = 0;
    while (top && steps++ < 300) {
        end->AddForce({0, -10.0f * float(steps), 0});  // a ramp of 10 N per step
        Steps(1);
    }
    ASSERT_LT(steps, 300) << "nothing broke";
    EXPECT_FALSE(top) << "the broken joint reads as none";
    const Recorder* rec = engine.world.Find("link1")->GetComponent<Recorder>();
    ASSERT_EQ(rec->Count("break"), 1u);
    EXPECT_GT(rec->First("break")->force, 200.0f);
    EXPECT_LT(rec->First("break")->force, 300.0f);
    // Links in series carry the same pull, so others may go in the same step; each reports
    // a force above its limit.
    for (int i = 2; i < 4; ++i) {
        if (auto* e = engine.world.Find("link" + std::to_string(i))->GetComponent<Recorder>()->First("break")) {
            EXPECT_GT(e->force, 200.0f);
        }
    }
}

TEST_F(JointsTest, InfiniteLimitsNeverBreak) {
    auto chain = Chain(3, 30, std::numeric_limits<float>::infinity());
    RigidBody* end = chain.back()->object()->GetComponent<RigidBody>();
    for (int s = 0; s < 100; ++s) {
        end->AddForce({0, -5000, 0});
        Steps(1);
    }
    for (auto* h : chain) EXPECT_TRUE(h->IsConnected());
}

TEST_F(JointsTest, FixedJointBreaksByTorque) {
    // A 1 m, 1 kg cantilever fixed to the world at its left end; its weight alone makes 4.9 N·m.
    for (auto [tipLoad, breaks] : {std::pair{10.0f, false}, {30.0f, true}}) {
        RigidBody* beam = Box({0.5f, 3, 0}, {1, 0.1f, 0.1f}, 1, "beam");
        auto* joint = beam->object()->AddComponent<FixedJoint>();
        joint->anchor = {-0.5f, 0, 0};
        joint->breakTorque = 20;
        auto* log = beam->object()->AddComponent<Recorder>();
        Steps(2);
        for (int s = 0; s < 30; ++s) {
            beam->AddForceAtPosition({0, -tipLoad, 0}, beam->transform().TransformPoint({0.5f, 0, 0}));
            Steps(1);
        }
        ASSERT_EQ(log->Count("break"), breaks ? 1u : 0u) << tipLoad;
        if (breaks) EXPECT_NEAR(log->First("break")->force, 4.905f + tipLoad, 2.0f);
        else EXPECT_NEAR(beam->transform().position().y, 3, 0.01f);
        engine.world.Destroy(beam->object());
        Frames(1);
    }
}

TEST_F(JointsTest, ABlowBreaksAJointHoweverFinelyItsStepIsSolved) {
    // A weight on a fixed joint takes a blow of 10 N·s, which the joint stops within the step:
    // 10 / 0.018 = 556 N over the step. The blow alone has the step solved in two parts, a wheel
    // spinning elsewhere in a dozen; the blow is taken in the first part either way.
    for (bool spinning : {false, true}) {
        SCOPED_TRACE(spinning ? "a dozen parts" : "two parts");
        engine.world.Clear();
        RigidBody* weight = Box({0, 3, 0}, {0.2f, 0.2f, 0.2f}, 1, "weight");
        weight->SetUseGravity(false);
        auto* joint = weight->object()->AddComponent<FixedJoint>();
        joint->anchor = {0, 0.1f, 0};
        joint->breakForce = 300;
        auto* log = weight->object()->AddComponent<Recorder>();
        RigidBody* wheel = Ball({5, 3, 0});
        wheel->SetUseGravity(false);
        Steps(2);
        if (spinning) wheel->SetAngularVelocity({0, 0, 100});
        weight->AddForce({0, -10, 0}, ForceMode::Impulse);
        Steps(1);
        ASSERT_EQ(log->Count("break"), 1u);
        EXPECT_NEAR(log->First("break")->force, 556, 60);
    }
}

TEST_F(JointsTest, ALimbStruckWithinAStepStaysOnItsPivot) {
    // A bar hinged to the world at its left end, at rest, so its step is planned as one part. A
    // heavy ball touching its free end at 30 units/s whips it round within that part: integrated
    // whole, the turn would leave its pivot about 0.3 behind.
    RigidBody* bar = Box({0.5f, 3, 0}, {1, 0.1f, 0.1f}, 1, "bar");
    bar->SetUseGravity(false);
    bar->object()->AddComponent<HingeJoint>()->anchor = {-0.5f, 0, 0};
    RigidBody* ball = Ball({0.9f, 3.3f, 0}, 0.24f, 5);
    ball->SetUseGravity(false);
    Steps(2);
    physics->ResetProbe();
    ball->SetVelocity({0, -30, 0});
    Steps(1);
    EXPECT_GT(bar->angularVelocity().Length(), 20.0f) << "the blow whipped the bar";
    EXPECT_LT(physics->probe().maxJointGap, 0.03f);
}

TEST_F(JointsTest, MotorDrivesAndFreeSpinNeverBrakes) {
    physics->SetGravity({0, 0, 0});
    const float target = -360;  // degrees per second, clockwise
    struct Case {
        float startSpin;  // rad/s about z
        bool freeSpin;
        float expect;     // rad/s after 0.5 s
    } cases[] = {
        {0, false, -2 * kPi},     // driven up to the target
        {-20, true, -20},         // faster than the target: coasts
        {-20, false, -2 * kPi},   // the plain motor brakes it
        {-1, true, -2 * kPi},     // slower: driven again
        {15, true, -2 * kPi},     // backwards: driven forwards
    };
    for (auto& c : cases) {
        RigidBody* wheel = Ball({0, 0, 0}, 0.3f);
        wheel->SetAngularDrag(0);
        auto* h = wheel->object()->AddComponent<HingeJoint>();
        h->useMotor = true;
        h->motor = {target, 50, c.freeSpin};
        Steps(1);
        wheel->SetAngularVelocity({0, 0, c.startSpin});
        Seconds(0.5);
        EXPECT_NEAR(wheel->angularVelocity().z, c.expect, 0.05f) << c.startSpin << " free " << c.freeSpin;
        EXPECT_NEAR(h->velocity(), c.expect * kRad2Deg, 3) << c.startSpin;
        engine.world.Destroy(wheel->object());
        Frames(1);
    }
}

TEST_F(JointsTest, NegativeMotorVelocityRollsAVehicleTowardsPlusX) {
    Floor();
    RigidBody* chassis = Box({0, 0.8f, 0}, {2, 0.2f, 1}, 4, "chassis");
    for (float x : {-0.8f, 0.8f}) {
        RigidBody* wheel = Ball({x, 0.35f, 0}, 0.35f, 1, "wheel");
        auto* h = wheel->object()->AddComponent<HingeJoint>();
        h->SetConnectedBody(chassis);
        h->useMotor = true;
        h->motor = {-720, 20, true};
    }
    Seconds(2);
    EXPECT_GT(chassis->transform().position().x, 2.0f);
}

TEST_F(JointsTest, SpringBringsAHingeToItsTargetAngle) {
    struct Case {
        Vec3 gravity;
        float target, tolerance;
    } cases[] = {
        {{0, 0, 0}, 45, 1},
        {{0, 0, 0}, -60, 1},
        {{0, -9.81f, 0}, 0, 5},  // holding a horizontal arm against its weight
    };
    for (auto& c : cases) {
        physics->SetGravity(c.gravity);
        RigidBody* arm = Box({0.25f, 2, 0}, {0.5f, 0.1f, 0.1f}, 1, "arm");
        auto* h = arm->object()->AddComponent<HingeJoint>();
        h->anchor = {-0.25f, 0, 0};
        h->useSpring = true;
        h->spring = {100, 2, c.target};
        Seconds(3);
        EXPECT_NEAR(h->angle(), c.target, c.tolerance) << c.target;
        // The angle turns counter-clockwise, as the body does.
        EXPECT_NEAR(arm->transform().rotation().AngleZ(), c.target, c.tolerance) << c.target;
        h->useSpring = false;
        engine.world.Destroy(arm->object());
        Frames(1);
    }
}

TEST_F(JointsTest, DestroyingJointsAndObjectsInsideNotifications) {
    class Breaker : public Component {
    public:
        Joint* joint = nullptr;
        Object* victim = nullptr;
        void OnContactBegin(const Contact&) override {
            object()->world().Destroy(joint);
            object()->world().Destroy(victim);
            joint = nullptr;
        }
    };
    Floor();
    RigidBody* top = Box({0, 3, 0}, {0.4f, 0.4f, 0.4f}, 1, "top");
    top->SetKinematic(true);
    RigidBody* hanging = Box({0, 1.4f, 0}, {0.4f, 0.4f, 0.4f}, 1, "hanging");
    auto* hinge = hanging->object()->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(top);
    hinge->anchor = {0, 1.6f, 0};
    RigidBody* dropped = Box({0, 0.3f, 1.2f}, {0.4f, 0.4f, 0.4f}, 1, "dropped");  // lands first
    auto* breaker = dropped->object()->AddComponent<Breaker>();
    breaker->joint = hinge;
    breaker->victim = hanging->object();
    Ref<Joint> ref(hinge);
    Seconds(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.world.Find("hanging"), nullptr);
    Seconds(1);
    EXPECT_NEAR(dropped->transform().position().y, 0.2f, 0.02f);
}

TEST_F(JointsTest, JointWhoseConnectedBodyIsGoneHoldsNothing) {
    RigidBody* anchorBody = Box({0, 3, 0}, {0.2f, 0.2f, 0.2f}, 1, "anchor");
    anchorBody->SetKinematic(true);
    RigidBody* bob = Box({1, 3, 0}, {0.2f, 0.2f, 0.2f}, 1, "bob");
    auto* h = bob->object()->AddComponent<FixedJoint>();
    h->SetConnectedBody(anchorBody);
    Seconds(0.5);
    EXPECT_NEAR(bob->transform().position().y, 3, 0.01f);
    engine.world.Destroy(anchorBody->object());
    Seconds(0.5);
    EXPECT_FALSE(h->IsConnected());
    EXPECT_EQ(h->connectedBody(), nullptr);
    EXPECT_LT(bob->transform().position().y, 2.5f);
}

TEST_F(JointsTest, KinematicPuppetOnHingesGoesDynamicAtLaunch) {
    // Posed as a puppet (every link kinematic, hinged together), then thrown.
    auto chain = Chain(4, 45, 1e5f);
    std::vector<RigidBody*> links;
    for (int i = 0; i < 4; ++i) links.push_back(engine.world.Find("link" + std::to_string(i))->GetComponent<RigidBody>());
    for (RigidBody* b : links) b->SetKinematic(true);
    for (int f = 0; f < 30; ++f) {
        for (RigidBody* b : links) b->transform().Translate({0.01f, 0, 0});  // the pose moves as one
        Frames(1);
    }
    EXPECT_NEAR(links[3]->transform().position().y, 5, 1e-5f);
    for (RigidBody* b : links) {
        b->SetKinematic(false);
        b->AddForce({20, 30, 0}, ForceMode::Impulse);
    }
    Seconds(1);
    for (auto* h : chain) {
        ASSERT_TRUE(h->IsConnected());
        Vec3 pivot = h->object()->transform.TransformPoint(h->anchor);
        Vec3 onParent = h->connectedBody()->transform().TransformPoint({0.25f, 0, 0});
        EXPECT_LT(Distance(pivot, onParent), 0.03f) << h->name();
    }
    EXPECT_GT(links[0]->transform().position().x, 10.0f);
    EXPECT_TRUE(std::isfinite(links[3]->transform().position().y));
}

TEST_F(JointsTest, BadSetupsAreLoggedAndHoldNothing) {
    LogCapture logs;
    Object* loose = Make("loose");
    loose->AddComponent<HingeJoint>();  // no body on its object
    RigidBody* self = Box({0, 3, 0}, {1, 1, 1}, 1, "self");
    auto* selfJoint = self->object()->AddComponent<FixedJoint>();
    selfJoint->SetConnectedBody(self);
    Object* flat = Make("flat");
    flat->AddComponent<PrismCollider>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    Seconds(0.5);
    EXPECT_TRUE(logs.Contains("has no rigid body"));
    EXPECT_TRUE(logs.Contains("connected to its own body"));
    EXPECT_TRUE(logs.Contains("has no area"));
    EXPECT_FALSE(loose->GetComponent<HingeJoint>()->IsConnected());
    EXPECT_FALSE(selfJoint->IsConnected());
    EXPECT_LT(self->transform().position().y, 3.0f) << "it falls freely";
}

}  // namespace
}  // namespace bx::test
