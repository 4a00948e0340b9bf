#include "game/ragdoll/ground_dedector.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "engine/core/object.h"
#include "game/ragdoll/ground.h"
#include "ragdoll_fixture.h"

namespace brondix {
namespace {

// A stand-in joint: anything tracked; destroying it reads as a broken joint.
class FakeJoint : public bx::Component {};

class GroundDedectorTest : public bx::test::EngineTest {
protected:
    GroundDedector* Part(const std::string& name) { return Make(name)->AddComponent<GroundDedector>(); }
    bx::Object* Floor() {
        bx::Object* o = Make("floor");
        o->AddComponent<Ground>();
        return o;
    }
    // A joint owned by `child`, connected to `parent`.
    FakeJoint* Join(GroundDedector* parent, GroundDedector* child) {
        auto* j = child->object()->AddComponent<FakeJoint>();
        GroundDedector::MakeLink(j, parent, child);
        return j;
    }
};

TEST_F(GroundDedectorTest, LinksAreNumberedDownwardsFromMinusOne) {
    GroundDedector::GdLink::_lastId = 0;
    auto* a = Part("a");
    auto* b = Part("b");
    auto* c = Part("c");
    Join(a, b);
    Join(b, c);
    ASSERT_EQ(a->Links().size(), 1u);
    ASSERT_EQ(b->Links().size(), 2u);
    EXPECT_EQ(b->Links()[0].Id, -1);
    EXPECT_EQ(c->Links()[0].Id, -2);
    EXPECT_EQ(a->Links()[0].Child.get(), b);
    EXPECT_EQ(c->Links()[0].Parent.get(), b);
    EXPECT_GT(a->DetectorId(), 0);
}

TEST_F(GroundDedectorTest, ContactTracking) {
    auto* part = Part("part");
    auto* other = Part("other");
    bx::Object* floor = Floor();

    part->ContactBegan(other->object());
    EXPECT_FALSE(part->TouchGround());
    EXPECT_EQ(part->Collided(), other);

    part->ContactBegan(floor);
    EXPECT_TRUE(part->TouchGround());
    EXPECT_EQ(part->Collided(), nullptr);

    // Already on the ground: a new contact changes nothing, not even the last touched detector.
    part->ContactBegan(other->object());
    EXPECT_TRUE(part->TouchGround());
    EXPECT_EQ(part->Collided(), nullptr);

    // Leaving a non-ground object keeps the ground; leaving the ground clears it.
    part->ContactEnded(other->object());
    EXPECT_TRUE(part->TouchGround());
    part->ContactEnded(floor);
    EXPECT_FALSE(part->TouchGround());
}

TEST_F(GroundDedectorTest, ContactCyclesEnd) {
    auto* a = Part("a");
    auto* b = Part("b");
    auto* c = Part("c");
    Join(a, b);
    // a touches c, c touches b, b is joined to a: a loop with no ground anywhere.
    a->ContactBegan(c->object());
    c->ContactBegan(b->object());
    b->ContactBegan(a->object());
    EXPECT_FALSE(a->CheckForGrounded());
    EXPECT_FALSE(c->CheckForGrounded());
    // And the loop still finds ground once one of them reaches it.
    auto* d = Part("d");
    Join(c, d);
    d->ContactBegan(Floor());
    EXPECT_TRUE(a->CheckForGrounded());
}

// The real character: its template's hinges are the links between its detectors.
class CharacterGroundTest : public test::RagdollTest {
protected:
    void SetUp() override {
        body = Character();
        ASSERT_NE(body, nullptr);
        spine = body->getStickPart(Stickman::Spine1);
        ASSERT_NE(spine, nullptr);
    }
    bx::Object* Floor() {
        bx::Object* o = Make("floor");
        o->AddComponent<Ground>();
        return o;
    }
    StickmanPart* Segment(const char* name) {
        StickmanPart* p = body->getStickPart(name);
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    Stickman* body = nullptr;
    StickmanPart* spine = nullptr;
};

TEST_F(CharacterGroundTest, GroundedThroughUnbrokenHingesOnly) {
    StickmanPart* foot = Segment(Stickman::FootL);
    ASSERT_TRUE(foot && foot->HingeJoint());
    EXPECT_FALSE(spine->CheckForGrounded());

    foot->ContactBegan(Floor());
    EXPECT_TRUE(spine->CheckForGrounded());
    EXPECT_TRUE(Segment(Stickman::Head)->CheckForGrounded()) << "up the leg and the spine to the head";

    // The torn-off foot still lies on the ground, but the body no longer counts as grounded.
    engine.world.Destroy(foot->HingeJoint());
    Frames(1);
    EXPECT_FALSE(spine->CheckForGrounded());
    EXPECT_TRUE(foot->CheckForGrounded());
}

TEST_F(CharacterGroundTest, RiderGroundedThroughVehicle) {
    // The vehicle's detectors, joined as its parts will be.
    auto* chassis = Make("chassis")->AddComponent<GroundDedector>();
    auto* wheel = Make("wheel")->AddComponent<GroundDedector>();
    GroundDedector::MakeLink(wheel->object()->AddComponent<FakeJoint>(), chassis, wheel);

    Segment(Stickman::LegLU)->ContactBegan(chassis->object());
    EXPECT_FALSE(spine->CheckForGrounded());
    wheel->ContactBegan(Floor());
    EXPECT_TRUE(spine->CheckForGrounded());
}

}  // namespace
}  // namespace brondix
