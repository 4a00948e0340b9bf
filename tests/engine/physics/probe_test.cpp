// The physics probe: joint gaps, penetrations, spin and steps, read on tiny scenes whose answer
// is known.
#include <cmath>

#include "physics_fixture.h"

namespace bx::test {
namespace {

class ProbeTest : public PhysicsTest {};

TEST_F(ProbeTest, AJointPulledApartReadsItsGapAndAResetForgetsIt) {
    // A bar hinged to a fixed point, no gravity; then the game moves the bar 0.4 away at once.
    RigidBody* bar = Box({0.5f, 5, 0}, {1, 0.1f, 0.1f});
    bar->SetUseGravity(false);
    auto* h = bar->object()->AddComponent<HingeJoint>();
    h->anchor = {-0.5f, 0, 0};
    Steps(5);
    physics->ResetProbe();
    Steps(5);
    EXPECT_LT(physics->probe().maxJointGap, 0.005f) << "a joint at rest reads no gap";

    bar->object()->transform.SetPosition({0.5f, 5.4f, 0});
    Steps(1);
    // The solver pulls the bar partly back within the step; the probe reads what is left.
    Vec3 pivot = bar->object()->transform.TransformPoint(h->anchor);
    float left = Distance(pivot, h->connectedAnchor);
    EXPECT_GT(left, 0.05f);
    EXPECT_NEAR(physics->probe().maxJointGap, left, 1e-3f);

    Seconds(2);
    EXPECT_NEAR(physics->probe().maxJointGap, left, 1e-3f) << "the worst gap is kept";
    physics->ResetProbe();
    Steps(3);
    EXPECT_LT(physics->probe().maxJointGap, 0.005f) << "back together after the reset";
    EXPECT_EQ(physics->probe().steps, 3u);
}

TEST_F(ProbeTest, ABoxPushedIntoTheGroundReadsItsDepth) {
    struct Case {
        const char* ground;
        bool kinematic, trigger;
        float depth;  // expected reading
    };
    const Case cases[] = {
        {"static", false, false, 0.2f},
        {"kinematic", true, false, 0.2f},
        {"trigger", false, true, 0.0f},  // pushes nothing, so nothing is inside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        engine.world.Clear();
        Object* floor = Floor();
        if (c.kinematic) floor->AddComponent<RigidBody>()->SetKinematic(true);
        if (c.trigger) floor->GetComponent<BoxCollider>()->SetTrigger(true);
        RigidBody* box = Box({0, 0.5f - 0.2f, 0});  // its bottom 0.2 below the floor's top
        box->SetUseGravity(false);
        Steps(1);
        physics->ResetProbe();
        box->object()->transform.SetPosition({0, 0.3f, 0});
        Steps(1);
        EXPECT_NEAR(physics->probe().maxPenetration, c.depth, 0.01f);
        Seconds(2);
        EXPECT_LT(physics->probe().restPenetration, 0.01f) << "pushed out by the end";
        EXPECT_NEAR(physics->probe().maxPenetration, c.depth, 0.01f) << "the deepest is kept";
    }
}

TEST_F(ProbeTest, SpinIsTheFastestTurnOfAnyMovingBody) {
    RigidBody* wheel = Ball({0, 5, 0});
    wheel->SetUseGravity(false);
    wheel->SetAngularDrag(0);
    RigidBody* still = Ball({3, 5, 0});
    still->SetUseGravity(false);
    Steps(1);
    physics->ResetProbe();
    wheel->SetAngularVelocity({0, 0, 7});
    Steps(10);
    EXPECT_NEAR(physics->probe().maxSpin, 7.0f, 1e-3f);
    EXPECT_EQ(physics->probe().steps, 10u);
    EXPECT_GE(physics->probe().substeps, 10u);
}

}  // namespace
}  // namespace bx::test

namespace bx::test {
namespace {

// A thin segment flung end first at the ground stops at its surface, on a short floor and on one
// hundreds of units long (where Bullet's closest-point search loses precision on a single box).
TEST_F(ProbeTest, AFastSegmentLandsOnAnyFloorWithoutSinking) {
    for (float width : {20.0f, 460.0f}) {
        SCOPED_TRACE(width);
        engine.world.Clear();
        Floor({width / 2 - 10, -2, 0}, {width, 4, 4});
        Object* o = Make("segment");
        o->transform.SetPosition({0, 2, 0});
        o->transform.SetEulerAngles({0, 0, 30});
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.04f);
        capsule->SetHeight(0.4f);
        RigidBody* b = o->AddComponent<RigidBody>();
        Steps(1);
        physics->ResetProbe();
        b->SetVelocity({5, -25, 0});
        Seconds(1);
        EXPECT_LT(physics->probe().maxPenetration, 0.05f);
        EXPECT_GT(b->position().y, 0.0f) << "on the floor, not through it";
    }
}

TEST(PhysicsSettingsOverrides, TakeKnownNamesAndSkipTheRest) {
    struct Case {
        const char* text;
        int taken;
        int iterations;
        float turn;
        bool split;
    };
    const PhysicsSettings d;
    const Case cases[] = {
        {"solverIterations=10,maxTurnPerSubstep=0.3", 2, 10, 0.3f, d.splitImpulse},
        {"splitImpulse=0", 1, d.solverIterations, d.maxTurnPerSubstep, false},
        {"", 0, d.solverIterations, d.maxTurnPerSubstep, d.splitImpulse},
        // Unknown names, missing values, fractions for counts, NaN and trailing junk are skipped.
        {"iterations=3,solverIterations,solverIterations=2.5,maxTurnPerSubstep=nan", 0, d.solverIterations,
         d.maxTurnPerSubstep, d.splitImpulse},
        {"maxTurnPerSubstep=0.3x,splitImpulse=2,solverIterations=0,maxSubsteps=4", 1, d.solverIterations,
         d.maxTurnPerSubstep, d.splitImpulse},
    };
    for (const Case& c : cases) {
        PhysicsSettings s;
        EXPECT_EQ(ReadSettingsOverrides(c.text, s), c.taken) << c.text;
        EXPECT_EQ(s.solverIterations, c.iterations) << c.text;
        EXPECT_FLOAT_EQ(s.maxTurnPerSubstep, c.turn) << c.text;
        EXPECT_EQ(s.splitImpulse, c.split) << c.text;
    }
}


// A heavy body thrown down a flight lands on a step's edge: one box, and a chassis of two boxes
// (a shape of several pieces), at the speeds of a vehicle coming off the plaza.
TEST_F(ProbeTest, AHeavyBodyLandingOnAStepEdgeStaysOutOfIt) {
    struct Case {
        const char* body;
        bool twoPieces;
        Vec3 velocity;
        float tilt;  // degrees
    };
    const Case cases[] = {
        {"box, straight down", false, {0, -20, 0}, 0},
        {"chassis, straight down", true, {0, -20, 0}, 0},
        {"chassis, down the stairs", true, {14, -18, 0}, -20},
        {"chassis, nose first", true, {10, -22, 0}, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        engine.world.Clear();
        // A step 1.4 deep and 0.55 high whose edge is at x = 0, then a long landing below it.
        Floor({-0.7f, -1.5f, 0}, {1.4f, 3, 4}, "step");
        Floor({10, -2.05f, 0}, {20, 3, 4}, "landing");
        Object* o = Make("chassis");
        o->transform.SetPosition({0, 1.5f, 0});
        o->transform.SetEulerAngles({0, 0, c.tilt});
        o->AddComponent<BoxCollider>()->SetSize({1.6f, 0.4f, 1});
        if (c.twoPieces) {
            auto* cab = o->AddComponent<BoxCollider>();
            cab->SetSize({0.6f, 0.5f, 1});
            cab->SetCenter({0.4f, 0.45f, 0});
        }
        RigidBody* b = o->AddComponent<RigidBody>();
        b->SetMass(40);
        Steps(1);
        physics->ResetProbe();
        b->SetVelocity(c.velocity);
        Seconds(1);
        EXPECT_LT(physics->probe().maxPenetration, 0.05f);
        EXPECT_GT(b->position().y, -0.55f) << "on the stairs, not through them";
    }
}


// A brick closing slowly on the ground, its far end turning down (knocked off a wall, rocking
// on one corner): two boxes report no contact until they overlap, so each piece needs a contact
// made ahead of it. A slow single box stops near the surface; a brick of two halves, each swept
// on its own, stops at it also when its far half swings down fast.
TEST_F(ProbeTest, ABrickClosingSlowlyOnTheGroundStopsAtItsSurface) {
    struct Case {
        bool halves;
        float fall, spin;  // units/s down, degrees/s (clockwise brings the raised end down)
        float deepest;
    };
    const Case cases[] = {
        {false, 1.0f, -300, 0.02f}, {false, 1.0f, -500, 0.02f},
        {true, 1.0f, 0, 0.04f},     {true, 1.5f, -300, 0.04f}, {true, 2.0f, -300, 0.04f},
        {true, 1.5f, -500, 0.04f},  {true, 0.5f, -700, 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.halves ? "halves" : "one box") << " " << c.fall << " " << c.spin);
        engine.world.Clear();
        Floor();
        // Tilted 12 degrees with its lower corner 6 mm above the floor.
        RigidBody* b = Box({0, 0.215f, 0}, {0.6f, 0.3f, 1}, 6, "brick");
        b->object()->transform.SetEulerAngles({0, 0, 12});
        if (c.halves) {
            auto* first = b->object()->GetComponent<BoxCollider>();
            first->SetSize({0.3f, 0.3f, 1});
            first->SetCenter({-0.15f, 0, 0});
            auto* second = b->object()->AddComponent<BoxCollider>();
            second->SetSize({0.3f, 0.3f, 1});
            second->SetCenter({0.15f, 0, 0});
        }
        Steps(1);
        physics->ResetProbe();
        b->SetVelocity({0, -c.fall, 0});
        b->SetAngularVelocity({0, 0, c.spin * kDeg2Rad});
        Seconds(0.5f);
        EXPECT_LT(physics->probe().maxPenetration, c.deepest);
    }
}


// A light part fixed under a chassis forty times its mass (a steering column, a wheel) takes the
// whole chassis's landing: the ground holds it out and its joint holds it on.
TEST_F(ProbeTest, ALightPartUnderAHeavyChassisStaysOutOfTheGround) {
    Floor();
    RigidBody* chassis = Box({0, 1.2f, 0}, {2, 0.4f, 1}, 160, "chassis");
    RigidBody* part = Box({0, 0.85f, 0}, {0.3f, 0.3f, 0.3f}, 4, "part");
    auto* joint = part->object()->AddComponent<FixedJoint>();
    joint->anchor = {0, 0.15f, 0};
    joint->SetConnectedBody(chassis);
    Steps(1);
    physics->ResetProbe();
    for (RigidBody* b : {chassis, part}) b->SetVelocity({0, -8, 0});
    Seconds(1);
    EXPECT_LT(physics->probe().maxPenetration, 0.05f);
    EXPECT_LT(physics->probe().maxJointGap, 0.05f);
}

}  // namespace
}  // namespace bx::test
