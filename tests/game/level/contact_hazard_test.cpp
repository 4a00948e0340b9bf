// The glove, the bumper and the fit ball: what each does to what touches it, and to what not.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/contact.h"
#include "game/level/bang_chuyen.h"
#include "game/level/bouncy.h"
#include "game/level/boxing.h"
#include "game/level/fit_ball_bouncy.h"
#include "hazard_fixture.h"

namespace brondix {
namespace {

using ContactHazardTest = test::HazardTest;

TEST_F(ContactHazardTest, AGlovePunchesOncePerActivation) {
    bx::Object* arm = Make("Arm");
    arm->transform.SetPosition({3.2f, 0, 0});
    bx::Object* glove = Make("Glove", arm);
    glove->AddComponent<bx::RigidBody>()->SetKinematic(true);
    glove->AddComponent<bx::BoxCollider>()->SetSize({1, 1, 1});
    auto* boxing = glove->AddComponent<Boxing>();
    EXPECT_EQ(glove->transform.position().x, 0) << "armed at its place on the arm";

    // A segment just touching its left face is punched leftwards.
    StickmanPart* first = Segment("head", {-0.69f, 0, 0}, false, false);
    Steps(2);
    EXPECT_FALSE(boxing->_canPush);
    EXPECT_LT(first->RigidBody()->velocity().x, -1.0f);

    // Once the glove has slid away, a segment laid against it again is not punched.
    Seconds(1);
    float left = glove->transform.position().x;
    EXPECT_NEAR(left, -3.8f, 1e-3);
    StickmanPart* second = Segment("spine1", {left - 0.69f, 0, 0}, false, false);
    Steps(3);
    EXPECT_GT(second->RigidBody()->velocity().x, -0.5f) << "only eased out of the overlap";

    // The next attempt re-arms it at its place.
    glove->SetActive(false);
    glove->SetActive(true);
    EXPECT_TRUE(boxing->_canPush);
    EXPECT_EQ(glove->transform.position().x, 0);
}

TEST_F(ContactHazardTest, AGloveSlidesThroughWhatLiesAlongItsArmAndIsSolidAgainOnceClear) {
    bx::Object* arm = Make("Arm");
    arm->transform.SetPosition({3.2f, 0, 0});
    bx::Object* glove = Make("Glove", arm);
    glove->AddComponent<bx::RigidBody>()->SetKinematic(true);
    glove->AddComponent<bx::BoxCollider>()->SetSize({1, 1, 1});
    auto* boxing = glove->AddComponent<Boxing>();
    // Its slide starts at several times the punch's speed, after the punched segment, and ends
    // where a crate floats above that segment's way (no gravity: only the glove could move them).
    StickmanPart* punched = Segment("head", {-0.69f, 0, 0}, false, false);
    bx::RigidBody* crate = Box("Crate", {-3.8f, 0.45f, 0}, false, false);
    Steps(2);
    ASSERT_FALSE(boxing->_canPush);
    float punch = -punched->RigidBody()->velocity().x;
    EXPECT_GT(punch, 1.0f);
    Seconds(0.6f);
    EXPECT_NEAR(glove->transform.position().x, -3.8f, 1e-3);
    EXPECT_NEAR(-punched->RigidBody()->velocity().x, punch, 0.1f) << "not caught again";
    EXPECT_LT(crate->velocity().Length(), 0.01f);
    EXPECT_TRUE(boxing->passing()) << "the crate still fills it";

    engine.world.Destroy(crate->object());
    Steps(2);
    EXPECT_FALSE(boxing->passing());
    // Solid again: a crate drifting into it stops there.
    bx::RigidBody* late = Box("Late", {-5.0f, 0, 0}, false, false);
    late->SetVelocity({3, 0, 0});
    Seconds(1);
    EXPECT_LT(late->object()->transform.position().x, -4.2f);
}

TEST_F(ContactHazardTest, ABeltCarriesWhatLiesOnItItsWayAndGrazesASegmentOnce) {
    struct Case {
        int side;
        float way;  // sign of the carried body's speed, and opposite to the wheels' turn
    };
    const Case cases[] = {{1, +1}, {-1, -1}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        bx::Object* o = Make("Belt");
        o->transform.SetPosition({x, 0, 0});
        o->AddComponent<bx::BoxCollider>()->SetSize({6, 0.6f, 1});
        bx::Object* wheel = Make("Wheel", o);
        auto* belt = o->AddComponent<BangChuyen>();
        belt->side = c.side;
        belt->banhrang1.Set(wheel);
        // Heavy and upright, so it slides along instead of tumbling off.
        StickmanPart* rider = Segment("footL", {x, 0.55f, 0});
        rider->RigidBody()->SetMass(20);
        rider->RigidBody()->SetConstraints(bx::RigidbodyConstraints::Plane | bx::RigidbodyConstraints::FreezeRotationZ);
        host.sounds.clear();
        Steps(20);
        EXPECT_EQ(rider->RigidBody()->velocity().x > 0.5f ? 1.0f : (rider->RigidBody()->velocity().x < -0.5f ? -1.0f : 0.0f),
                  c.way);
        EXPECT_NEAR(bx::WrapAngle(wheel->transform.localEulerAngles().z), -c.way * 180 * 20 * 0.018f, 0.01f);
        // Landing grazed it once (50, heard at 0.6); lying on the belt does not.
        ASSERT_EQ(host.sounds.size(), 1u);
        EXPECT_NEAR(host.sounds[0].second, 0.6f, 1e-5);
        x += 20;
    }
}

TEST_F(ContactHazardTest, ABumperStopsASegmentAndKicksItAwayButIgnoresWhatHasNoBody) {
    bx::Object* bumper = Make("Bumper");
    bumper->AddComponent<bx::RigidBody>()->SetKinematic(true);
    bumper->AddComponent<bx::SphereCollider>()->SetRadius(0.5f);
    auto* bouncy = bumper->AddComponent<Bouncy>();

    // Scenery without a body: no kick is worked out at all.
    bx::Object* wall = Make("Wall");
    bx::ContactPoint point{{0.5f, 0, 0}, {-1, 0, 0}, -0.01f};
    bx::Contact scenery;
    scenery.otherObject = wall;
    scenery.points = &point;
    scenery.pointCount = 1;
    bouncy->OnContactBegin(scenery);
    EXPECT_EQ(bouncy->_force.Length(), 0);

    // A segment falling fast onto its right shoulder leaves up and to the right, its fall gone.
    StickmanPart* part = Segment("legLL", {0.45f, 0.75f, 0});
    part->RigidBody()->SetVelocity({0, -8, 0});
    part->RigidBody()->SetAngularVelocity({0, 0, 5});
    Steps(3);
    ASSERT_GT(bouncy->_force.Length(), 0) << "the segment never struck the bumper";
    EXPECT_GT(bouncy->_force.x, 0);
    EXPECT_GT(bouncy->_force.y, 0);
    EXPECT_GT(part->RigidBody()->velocity().y, 0) << "stopped, then kicked upwards";
}

TEST_F(ContactHazardTest, TheFitBallLeapsOffTheGroundButNeverOffTheFigure) {
    struct Case {
        const char* landsOn;
        bool segment;
        bool leaps;
    };
    const Case cases[] = {{"the ground", false, true}, {"a segment", true, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landsOn);
        // What it lands on is held still.
        bx::RigidBody* below = c.segment ? Segment("spine2", {x, 0, 0}, true)->RigidBody() : Box("Ground", {x, 0, 0}, true);
        below->object()->GetComponent<bx::BoxCollider>()->SetSize({2, 0.4f, 1});
        bx::RigidBody* ball = Box("Ball", {x, 1.5f, 0});
        ball->SetMass(25);
        ball->object()->AddComponent<FitBallBouncy>();
        ball->SetVelocity({1, 0, 0});
        float highest = -1;
        bool landed = false;
        for (int f = 0; f < 120; ++f) {
            Frames(1);
            if (ball->velocity().y > highest) highest = ball->velocity().y;
            landed |= ball->transform().position().y < 0.45f;
        }
        EXPECT_TRUE(landed);
        if (c.leaps)
            EXPECT_NEAR(highest, 250.0f / 25.0f, 0.5f) << "one leap of its bounce force, straight up";
        else
            EXPECT_LT(highest, 1.0f) << "it never leaps off the figure";
        x += 10;
    }
}

}  // namespace
}  // namespace brondix
