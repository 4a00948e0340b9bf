// Contacts, triggers, queries and shapes.
#include <cmath>

#include "physics_fixture.h"

namespace bx::test {
namespace {

// Adds nothing to PhysicsTest but a suite name of its own; googletest builds a new fixture object
// for each TEST_F below.
class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, ImpactSpeedOfADropMatchesFreeFall) {
    for (float h : {1.0f, 5.0f, 20.0f}) {
        Object* floor = Floor();
        auto* floorLog = floor->AddComponent<Recorder>();
        RigidBody* box = Box({0, 0.5f + h, 0});
        auto* log = box->object()->AddComponent<Recorder>();
        // The fall takes sqrt(2h / g), about 1.01 s for h = 5, and the extra second leaves room
        // for the landing to be reported.
        Seconds(std::sqrt(2 * h / 9.81f) + 1.0);
        ASSERT_TRUE(log->First("begin")) << h;
        float expected = std::sqrt(2 * 9.81f * h);
        // vrel is the other object's velocity as seen by the listener, so box and floor log the
        // same impact with opposite signs: for h = 5, about +9.9 at the box and -9.9 at the floor.
        Vec3 v = log->First("begin")->vrel;
        EXPECT_NEAR(v.y, expected, 0.02f * expected) << h;  // the floor comes up at the box
        EXPECT_NEAR(floorLog->First("begin")->vrel.y, -expected, 0.02f * expected);
        EXPECT_GT(log->First("begin")->normal.y, 0.99f);       // points at the listener
        EXPECT_LT(floorLog->First("begin")->normal.y, -0.99f);
        EXPECT_GE(log->First("begin")->points, 1u);
        // Both must go before the next height is tried: a box left here would have its top at y =
        // 1, and the next one would fall h - 1 instead of h.
        engine.world.Destroy(floor);
        engine.world.Destroy(box->object());
        Frames(1);
    }
}

TEST_F(ContactsTest, BeginStayEndWithoutChatterWhileResting) {
    Floor();
    RigidBody* box = Box({0, 1.5f, 0});
    auto* log = box->object()->AddComponent<Recorder>();
    Seconds(8);  // falls, settles and sleeps: the contact must not flicker or vanish
    EXPECT_TRUE(box->IsSleeping());
    // Sequence folds repeated events into one word, so a contact that flickered would show here as
    // a further "end begin".
    EXPECT_EQ(log->Sequence(), "begin stay");
    EXPECT_EQ(log->log.back().step, physics->stepCount()) << "stay goes on while asleep";
    // VelocityChange sets the box off at 8 units/s whatever its mass. After 0.3 s it is about 2
    // units up and still rising, so the contact has ended and no second one can have begun.
    box->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Seconds(0.3);
    EXPECT_EQ(log->Sequence(), "begin stay end");
    EXPECT_EQ(log->Count("begin"), 1u);
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContacts) {
    Object* floor = Floor();
    RigidBody* box = Box({0, 0.5f, 0});
    auto* log = box->object()->AddComponent<Recorder>();
    Seconds(0.5);
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    // Two steps are too short for the box to fall more than about a centimetre, so the end has to
    // come from the collider being switched off, not from the bodies parting.
    Steps(2);
    ASSERT_EQ(log->Sequence(), "begin stay end");
    EXPECT_EQ(log->log.back().other, "floor");
}

TEST_F(ContactsTest, TriggerReportsEnterStayExitAndPushesNothing) {
    physics->SetGravity({0, 0, 0});
    Object* zone = Floor({3, 0, 0}, {1, 2, 2}, "zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    RigidBody* ball = Ball({0, 0, 0});
    auto* ballLog = ball->object()->AddComponent<Recorder>();
    ball->SetVelocity({5, 0, 0});
    // The zone spans x = 2.5 to 3.5 and the ball's radius is 0.25, so it enters at x = 2.25 (0.45
    // s) and leaves at 3.75 (0.75 s), well within the 2 s.
    Seconds(2);
    EXPECT_EQ(zoneLog->Sequence(), "enter tstay exit");
    EXPECT_EQ(ballLog->Sequence(), "enter tstay exit");
    EXPECT_EQ(zoneLog->First("enter")->other, "ball");
    EXPECT_FLOAT_EQ(ball->velocity().x, 5.0f);
    // Inside for (1 + 0.5) / 5 s = 16.7 steps; reported at most a step or two late.
    uint64_t inside = zoneLog->First("exit")->step - zoneLog->First("enter")->step;
    EXPECT_NEAR(double(inside), 16.7, 2.0);
    EXPECT_EQ(zoneLog->Count("begin"), 0u);
}

TEST_F(ContactsTest, TriggerCarriedByABodyMeetsStaticScenery) {
    physics->SetGravity({0, 0, 0});
    Floor({4, 0, 0}, {0.5f, 4, 4}, "wall");
    RigidBody* arrow = Box({0, 0, 0}, {0.6f, 0.1f, 0.1f}, 1, "arrow");
    arrow->object()->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* log = arrow->object()->AddComponent<Recorder>();
    arrow->SetVelocity({6, 0, 0});
    Seconds(1);
    ASSERT_TRUE(log->First("enter"));
    EXPECT_EQ(log->First("enter")->other, "wall");
    EXPECT_GT(arrow->transform().position().x, 4.5f) << "a trigger flies through";
}

TEST_F(ContactsTest, ABodysTriggerMadeSolidCollidesAndMadeATriggerAgainPassesThrough) {
    physics->SetGravity({0, 0, 0});
    Floor({4, 0, 0}, {0.5f, 4, 4}, "wall");
    RigidBody* arrow = Box({0, 0, 0}, {0.6f, 0.1f, 0.1f}, 1, "arrow");
    auto* collider = arrow->object()->GetComponent<BoxCollider>();
    collider->SetTrigger(true);
    // Lets the arrow be simulated as a trigger first, so that the switch below acts on a collider
    // already in use.
    Steps(2);
    // Solid now: it stops at the wall instead of crossing it.
    collider->SetTrigger(false);
    arrow->SetVelocity({6, 0, 0});
    Seconds(1);
    // The wall's near face is at 3.75 and the arrow reaches 0.3 ahead of its centre, so it should
    // stop near x = 3.45; unhindered it would be near 6.
    EXPECT_LT(arrow->transform().position().x, 3.8f);
    // A trigger again: it flies on through.
    collider->SetTrigger(true);
    // The wall has taken the arrow's speed, so it needs a new push to show that the way is open.
    arrow->SetVelocity({6, 0, 0});
    Seconds(1);
    EXPECT_GT(arrow->transform().position().x, 4.5f);
}

TEST_F(ContactsTest, HandlersMayDestroyWhatTheyTouch) {
    // Every box destroys the other objects it touches and itself on its first contact.
    class Wrecker : public Component {
    public:
        // The handler goes on using its own object and the contact after the Destroy calls, so
        // both must stay usable until it returns. Two touching boxes may each ask for the same
        // destruction, which has to be harmless.
        void OnContactBegin(const Contact& c) override {
            if (c.otherObject && c.otherObject->name != "floor") object()->world().Destroy(c.otherObject);
            object()->world().Destroy(object());
            if (c.otherBody) c.otherBody->object()->SetActive(false);
        }
    };
    Floor();
    for (int i = 0; i < 6; ++i) Box({0, 0.5f + 1.01f * float(i), 0})->object()->AddComponent<Wrecker>();
    Seconds(2);
    // Even the top box, 5.05 above the floor, needs only about 1 s to fall that far, so each box
    // has met something by now.
    EXPECT_EQ(engine.world.FindComponents<RigidBody>().size(), 0u);
}

TEST_F(ContactsTest, OverlapSphereFindsEveryColliderTouchingItInIdOrder) {
    physics->SetGravity({0, 0, 0});
    Object* floor = Floor({0, -0.5f, 0}, {10, 1, 2}, "floor");
    RigidBody* box = Box({0.5f, 0.5f, 0}, {1, 1, 1}, 1, "box");
    Object* zone = Floor({-0.6f, 0.5f, 0}, {0.4f, 0.4f, 0.4f}, "zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    // A collider on a child without a body of its own belongs to the parent's body. Its centre is
    // at (0.5, 1.4, 0), 1.03 from the query's centre and so within the summed radii of 1.3.
    Object* part = Make("part", box->object());
    part->transform.SetLocalPosition({0, 0.9f, 0});
    part->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Floor({0, 1.52f, 0}, {1, 0.02f, 1}, "nearMiss");  // 0.02 above the sphere's top
    Steps(1);
    auto found = physics->OverlapSphere({0, 0.5f, 0}, 1.0f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->name());
    // Ids follow the order of creation, which is why the part, made after the zone, comes last;
    // the trigger counts as a hit too.
    EXPECT_EQ(names, (std::vector<std::string>{"floor", "box", "zone", "part"}));
    EXPECT_EQ(found[3]->attachedRigidbody(), box);
    EXPECT_EQ(found[0]->attachedRigidbody(), nullptr);
    (void)floor;
}

TEST_F(ContactsTest, RaycastReturnsTheClosestHit) {
    Floor();
    Object* zone = Floor({0, 3, 0}, {2, 0.5f, 2}, "zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    RigidBody* box = Box({0, 1, 0}, {1, 1, 1}, 1, "box");
    box->SetKinematic(true);
    auto hit = physics->Raycast({0, 6, 0}, {0, -2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "zone");
    // The direction has length 2, yet the distance is in world units: from y = 6 to the zone's top
    // at 3.25 is 2.75, not half of that.
    EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);
    // The last argument leaves triggers out, so the ray passes the zone and meets the box's top at
    // y = 1.5.
    hit = physics->Raycast({0, 6, 0}, {0, -1, 0}, 20, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "box");
    EXPECT_EQ(hit->body, box);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    hit = physics->Raycast({3, 6, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "floor");
    // The floor is 6 below the origin, beyond the ray's reach of 5.
    EXPECT_FALSE(physics->Raycast({3, 6, 0}, {0, -1, 0}, 5));
}

TEST_F(ContactsTest, PrismsMakeRampsAndStairs) {
    Object* ramp = Make("ramp");
    ramp->AddComponent<PrismCollider>()->SetPoints({{0, 0}, {4, 0}, {0, 2}});  // a wedge falling to +x
    ramp->GetComponent<PrismCollider>()->SetDepth(4);
    Object* stairs = Make("stairs");
    stairs->transform.SetPosition({10, 0, 0});
    // The outline is concave, and its notches must survive: a convex hull would put the surface at
    // local x = 1.5 at y = 2.5 instead of on the tread at 2.
    stairs->AddComponent<PrismCollider>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {0, 3}});
    Steps(1);
    // The slope runs from (0, 2) to (4, 0), so y = 2 - x / 2: 1.5 at x = 1 and 0.5 at x = 3.
    for (auto [x, y] : {std::pair{1.0f, 1.5f}, {3.0f, 0.5f}}) {
        auto hit = physics->Raycast({x, 10, 0}, {0, -1, 0}, 20);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, y, 0.02f) << x;
    }
    for (auto [x, y] : {std::pair{10.5f, 3.0f}, {11.5f, 2.0f}, {12.5f, 1.0f}}) {
        auto hit = physics->Raycast({x, 10, 0.2f}, {0, -1, 0}, 20);
        ASSERT_TRUE(hit) << x;
        EXPECT_NEAR(hit->point.y, y, 0.02f) << x;
        EXPECT_EQ(hit->collider->name(), "stairs");
    }
    // A ball rolls down the wedge and away from it.
    Floor({0, -0.5f, 0});
    RigidBody* ball = Ball({0.5f, 2.5f, 0});
    Seconds(3);
    EXPECT_GT(ball->transform().position().x, 4.0f);
}

TEST_F(ContactsTest, LayersThatDoNotCollidePassThroughEachOther) {
    physics->SetLayerCollision(3, 3, false);
    EXPECT_FALSE(physics->LayersCollide(3, 3));
    EXPECT_TRUE(physics->LayersCollide(3, 0));
    Floor();
    RigidBody* lower = Box({0, 0.5f, 0}, {1, 1, 1}, 1, "lower");
    RigidBody* upper = Box({0, 2.5f, 0}, {1, 1, 1}, 1, "upper");
    RigidBody* other = Box({3, 0.5f, 0}, {1, 1, 1}, 1, "other");
    // The control pair at x = 3 stays off layer 3, so this box must land on the one below, at y =
    // 1.5, while the upper box at x = 0 sinks to 0.5.
    Box({3, 2.5f, 0}, {1, 1, 1}, 1, "stacked");
    for (RigidBody* b : {lower, upper}) b->object()->GetComponent<Collider>()->SetLayer(3);
    auto* log = upper->object()->AddComponent<Recorder>();
    Seconds(2);
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.05f) << "fell through its layer mate onto the floor";
    EXPECT_NEAR(engine.world.Find("stacked")->transform.position().y, 1.5f, 0.05f);
    for (auto& e : log->log) EXPECT_NE(e.other, "lower");
    // Queries still see every layer.
    EXPECT_EQ(physics->OverlapSphere({0, 0.5f, 0}, 0.2f).size(), 2u);
    (void)other;
}

TEST_F(ContactsTest, DebugDrawEmitsLinesForCollidersAndJoints) {
    Floor();
    RigidBody* a = Box({0, 2, 0});
    a->object()->AddComponent<HingeJoint>();
    Steps(1);
    int lines = 0;
    physics->DebugDraw([&](Vec3, Vec3, Color) { ++lines; });
    // Two boxes have 2 * 12 = 24 edges, so a larger count needs lines beyond their outlines, such
    // as the hinge's.
    EXPECT_GT(lines, 24);
}

}  // namespace
}  // namespace bx::test
