// Rigid bodies: the side-view plane, forces, kinematic switching, sleeping, removal, the time
// scale and determinism.
#include <algorithm>
#include <cmath>

#include "engine/core/templates.h"
#include "game/common/global_parameters.h"
#include "physics_fixture.h"

namespace bx::test {
namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite of their own.
class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, BoxFallsAndRestsOnTheFloor) {
    Floor();
    RigidBody* box = Box({0, 3, 0});
    Seconds(3);
    // A unit box resting with its centre at 0.5 puts the top of the floor at y = 0, the level the
    // other tests in this suite count from.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->velocity().Length(), 0.0f, 0.05f);
}

TEST_F(BodiesTest, TumblingBodiesStayInThePlaneAndHitTheDeepLevelAtAnyDepth) {
    Floor();
    // A slope to tumble down, and bodies at the layering depths of a pose.
    Object* ramp = Make("ramp");
    ramp->transform.SetEulerAngles({0, 0, -25});
    // The 4 units of depth reach well past the bodies, which sit at z from -0.3 to 0.3, so each of
    // them can land on the slope.
    ramp->AddComponent<BoxCollider>()->SetSize({8, 0.5f, 4});
    ramp->transform.SetPosition({0, 2, 0});
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 4; ++i) {
        RigidBody* b = Box({-2.5f + 0.6f * float(i), 5 + float(i), -0.3f + 0.2f * float(i)}, {0.4f, 0.8f, 0.1f});
        b->transform().SetEulerAngles({0, 0, 30.0f * float(i)});
        b->SetAngularVelocity({0, 0, 3});
        bodies.push_back(b);
    }
    for (int s = 0; s < 400; ++s) {
        Steps(1);
        for (RigidBody* b : bodies) {
            // Compared exactly and after each step: a turn about z alone leaves x and y of the
            // quaternion at 0, so the slightest tilt out of the plane would show.
            Quat q = b->transform().rotation();
            ASSERT_EQ(q.x, 0.0f);
            ASSERT_EQ(q.y, 0.0f);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Depth only layers the drawing, so each body must end at the very z it was given,
        // whatever it ran into.
        EXPECT_FLOAT_EQ(bodies[i]->transform().position().z, -0.3f + 0.2f * float(i));
        EXPECT_GT(bodies[i]->transform().position().y, 0.0f) << "fell through at depth " << i;
        // The ramp's centre is at y = 2, so a body below 1 has slid off it and come down.
        EXPECT_LT(bodies[i]->transform().position().y, 1.0f) << "never reached the floor";
    }
}

TEST_F(BodiesTest, EachForceModeChangesVelocityAsItSays) {
    physics->SetGravity({0, 0, 0});
    const float dt = engine.time.fixedDeltaTime;
    struct Case {
        ForceMode mode;
        Vec3 input;
        float mass;
        float expectVx;
    } cases[] = {
        {ForceMode::Force, {100, 0, 0}, 2, 100 / 2.0f * dt},  // one step only
        {ForceMode::Acceleration, {10, 0, 0}, 2, 10 * dt},
        {ForceMode::Impulse, {6, 0, 0}, 2, 3},
        {ForceMode::VelocityChange, {4, 0, 0}, 2, 4},
    };
    for (auto& c : cases) {
        RigidBody* b = Box({0, 0, 0}, {1, 1, 1}, c.mass);
        Steps(1);
        b->AddForce(c.input, c.mode);
        // Three steps are played, yet a force counts for one of them: 100 / 2 * dt, not three
        // times that. Acceleration and velocity change leave the mass out, while the impulse
        // divides by it, 6 / 2 = 3.
        Steps(3);
        EXPECT_NEAR(b->velocity().x, c.expectVx, 1e-3f) << int(c.mode);
        EXPECT_EQ(b->velocity().z, 0.0f);
        // The boxes all start at the origin, so each has to be gone before the next is made, or
        // the two would overlap and push each other apart.
        engine.world.Destroy(b->object());
        Frames(1);
    }
}

TEST_F(BodiesTest, TorqueAndOffCentreForcesSpinAboutZOnly) {
    physics->SetGravity({0, 0, 0});
    RigidBody* a = Box({0, 0, 0});
    RigidBody* b = Box({5, 0, 0});
    Steps(1);
    // The x and y parts of the torque must be dropped, leaving 1 about z. A unit cube of mass 1
    // has an inertia of 1/6, which gives 6 radians a second.
    a->AddTorque({3, 3, 1}, ForceMode::Impulse);
    // The push acts half a unit right of the centre, a torque of 0.5 and so about 3 radians a
    // second, and it still moves the body up by its full impulse.
    b->AddForceAtPosition({0, 1, 0}, {5.5f, 0, 0}, ForceMode::Impulse);
    Steps(2);
    EXPECT_EQ(a->angularVelocity().x, 0.0f);
    EXPECT_EQ(a->angularVelocity().y, 0.0f);
    EXPECT_NEAR(a->angularVelocity().z, 1 / (1.0f / 6.0f), 0.05f);  // I = m(a²+b²)/12 for a unit cube
    EXPECT_GT(b->angularVelocity().z, 1.0f);                        // counter-clockwise
    EXPECT_NEAR(b->velocity().y, 1.0f, 1e-3f);
}

TEST_F(BodiesTest, ExplosionFallsOffLinearlyToTheRadius) {
    physics->SetGravity({0, 0, 0});
    RigidBody* near = Box({2.5f, 0, 0});
    RigidBody* far = Box({7.5f, 0, 0});
    RigidBody* out = Box({0, 11, 0});
    Steps(1);
    // Strength falls with the distance to the body's centre: 100 * (1 - 2.5 / 10) = 75 and 100 *
    // (1 - 7.5 / 10) = 25. At 11 units the last box is out of reach and must not move at all.
    for (RigidBody* b : {near, far, out}) b->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(near->velocity().x, 75, 0.01f);
    EXPECT_NEAR(far->velocity().x, 25, 0.01f);
    EXPECT_EQ(out->velocity().Length(), 0.0f);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformPushesAndLaunchesWhenMadeDynamic) {
    Floor();
    RigidBody* pusher = Box({-3, 0.5f, 0}, {1, 1, 1}, 1, "pusher");
    pusher->SetKinematic(true);
    RigidBody* crate = Box({0, 0.5f, 0}, {1, 1, 1}, 1, "crate");
    RigidBody* held = Box({-6, 2.0f, 0}, {0.5f, 0.5f, 0.5f}, 1, "held");
    held->SetKinematic(true);
    // The pusher is moved through its transform once a frame: 150 * 0.03 = 4.5 units, from -3 to
    // 1.5. The crate starts at 0, so it stands in the way, and the held body hangs in the air all
    // the while without falling.
    for (int i = 0; i < 150; ++i) {
        pusher->transform().Translate({0.03f, 0, 0});
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 1.5f) << "the crate was pushed ahead of the pusher";
    EXPECT_FLOAT_EQ(held->transform().position().y, 2.0f);

    // The launch: dynamic, then an impulse at once.
    held->SetKinematic(false);
    held->AddForce({5, 5, 0}, ForceMode::Impulse);
    // Read before any step has run, so both the switch to dynamic and the impulse must take effect
    // at once rather than at the next step.
    EXPECT_NEAR(held->velocity().x, 5, 1e-4f);
    Seconds(3);
    EXPECT_NEAR(held->transform().position().y, 0.25f, 0.02f);
    EXPECT_GT(held->transform().position().x, -6.0f);
}

TEST_F(BodiesTest, SleepingBodyWakesWhenItsSupportGoesAndReadsZeroVelocity) {
    Object* floor = Floor();
    RigidBody* box = Box({0, 0.5f, 0});
    Seconds(4);
    // The rest of the test means nothing unless the box really sleeps, hence the assert.
    ASSERT_TRUE(box->IsSleeping());
    // Exactly zero, not merely small: a sleeping body reports no leftover drift.
    EXPECT_EQ(box->velocity().Length(), 0.0f);
    // Nothing touches the box itself, so only the loss of the collider beneath it can wake it.
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    Seconds(0.5);
    EXPECT_FALSE(box->IsSleeping());
    // The centre was at 0.5, so a negative height means it has dropped through where the floor
    // used to be.
    EXPECT_LT(box->transform().position().y, 0.0f);
}

TEST_F(BodiesTest, RemovedBodiesLeaveAtOnceAndComeBackWhenReactivated) {
    Floor();
    RigidBody* upper = Box({0, 1.5f, 0}, {1, 1, 1}, 1, "upper");
    RigidBody* lower = Box({0, 0.5f, 0}, {1, 1, 1}, 1, "lower");
    Seconds(1);
    lower->object()->SetActive(false);
    Seconds(1);
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.02f) << "it fell into the gap";
    // The inactive lower box stood at this very spot, so a count of one shows that only the upper
    // box is found.
    EXPECT_TRUE(physics->OverlapSphere({0, 0.5f, 0}, 0.1f).size() == 1);

    // Destroyed in a frame: gone from queries before the end of that frame.
    engine.world.Destroy(upper->object());
    EXPECT_TRUE(physics->OverlapSphere({0, 0.5f, 0}, 0.1f).empty());
    Frames(1);

    lower->object()->SetActive(true);
    // The reactivated box returns to the place it left. The upper one was destroyed, so the query
    // again finds a single collider.
    Steps(1);
    EXPECT_EQ(physics->OverlapSphere({0, 0.5f, 0}, 0.1f).size(), 1u);
}

TEST_F(BodiesTest, GameTimeScaleSetsHowOftenPhysicsSteps) {
    for (float scale : {1.0f, 0.3f, 0.0f}) {
        engine.time.timeScale = scale;
        // The count runs on across the three scales, so each is measured as a difference.
        uint64_t before = physics->stepCount();
        Seconds(1.8);
        // At about 55.6 steps a second, 1.8 seconds hold some 100 steps at scale 1, 30 at scale
        // 0.3 and none at 0. One step of slack covers where the first and last fall.
        EXPECT_NEAR(double(physics->stepCount() - before), scale * 1.8 / double(brondix::GlobalParameters::PHYSICS_STEP), 1.0) << scale;
    }
}

TEST_F(BodiesTest, CompoundBodyFromChildColliders) {
    Floor();
    Object* root = Make("cart");
    root->transform.SetPosition({0, 3, 0});
    root->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 1});
    Object* wheel = Make("wheel", root);
    // The wheel reaches 0.7 below the root and the deck only 0.1, so the cart meets the floor
    // wheel first.
    wheel->transform.SetLocalPosition({0.8f, -0.4f, 0});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.3f);
    RigidBody* body = root->AddComponent<RigidBody>();  // added last: the colliders move onto it
    Seconds(3);
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    // The deck lying flat would have its centre at 0.1; anything higher shows that the wheel props
    // it up.
    EXPECT_GT(root->transform.position().y, 0.1f);
    Vec3 at = wheel->transform.position();
    // The ray comes back from the right, where the wheel sticks out to 1.1 past a deck that ends
    // at 1.0. The hit must name the child's collider but the root's body.
    auto hit = physics->Raycast(at + Vec3{5, 0, 0}, {-1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wheel->GetComponent<SphereCollider>());
    EXPECT_EQ(hit->body, body);
}

TEST_F(BodiesTest, FastSmallBodyDoesNotTunnelThroughThinScenery) {
    physics->SetGravity({0, 0, 0});
    Floor({5, 0, 0}, {0.3f, 4, 4}, "slab");
    RigidBody* dart = Box({0, 0, 0}, {0.4f, 0.1f, 0.1f});
    // With steps of about 0.018 seconds the dart covers roughly 0.5, 1.1 and 2.2 units a step. The
    // slab is 0.3 thick and the dart 0.4 long, so at the higher speeds a test of end positions
    // alone could miss the slab.
    for (float speed : {30.0f, 60.0f, 120.0f}) {
        // The same dart is used for all speeds, so its position and velocity are both set afresh.
        dart->transform().SetPosition({0, 0, 0});
        dart->SetVelocity({speed, 0, 0});
        Seconds(0.5);
        EXPECT_LT(dart->transform().position().x, 5.0f) << speed;
    }
}

TEST_F(BodiesTest, TemplatesBuildBodiesCollidersAndJoints) {
    // The templates name their components as text, so the types must be registered before one is
    // instantiated.
    RegisterPhysicsComponents();
    // The bob sits 1 unit to the right of the kinematic root, and its anchor of -1 puts the hinge
    // at the root's centre. For the hinge the path "." means the template's root, not the bob that
    // carries it.
    Templates::Global().Define("test/pendulum", nlohmann::json::parse(R"({
        "name": "Pendulum", "position": [0, 5, 0],
        "components": [ { "type": "RigidBody", "mass": 2, "isKinematic": true },
                        { "type": "BoxCollider", "size": [0.2, 0.2, 1] } ],
        "children": [ { "name": "Bob", "position": [1, 0, 0],
            "components": [ { "type": "RigidBody", "mass": 1, "angularDrag": 0 },
                            { "type": "SphereCollider", "radius": 0.2 },
                            { "type": "HingeJoint", "connectedBody": ".", "anchor": [-1, 0, 0],
                              "useLimits": true, "limitMin": -45, "limitMax": 45 } ] } ] })"));
    auto made = Templates::Global().Instantiate(engine.world, "test/pendulum");
    ASSERT_TRUE(made) << made.error();
    Object* bob = (*made)->Find("Bob");
    ASSERT_TRUE(bob);
    Seconds(2);
    auto* hinge = bob->GetComponent<HingeJoint>();
    ASSERT_TRUE(hinge->IsConnected());
    // The bob starts level at angle 0 and falls clockwise, which counts as negative. It would hang
    // at -90, but the limit stops it at -45.
    EXPECT_NEAR(hinge->angle(), -45, 3);
    // The root weighs 2 and the bob 1, so a value read from the wrong object would show.
    EXPECT_EQ(bob->GetComponent<RigidBody>()->mass(), 1.0f);
    EXPECT_TRUE((*made)->GetComponent<RigidBody>()->isKinematic());
}

TEST_F(BodiesTest, ShapesAndBodiesThatCannotHoldAnythingAreLoadErrors) {
    RegisterPhysicsComponents();
    struct Case {
        const char* component;
        const char* fragment;
    };
    // A flat floor lets a thrown body fall for ever; each of these is refused with its place.
    const Case cases[] = {
        {R"({ "type": "BoxCollider", "size": [460, 0, 4] })", "(BoxCollider)/size: every side must be above 0"},
        {R"({ "type": "BoxCollider", "size": [0, 0, 0] })", "(BoxCollider)/size: every side must be above 0"},
        {R"({ "type": "BoxCollider", "size": [1, -1, 1] })", "(BoxCollider)/size: every side must be above 0"},
        {R"({ "type": "SphereCollider", "radius": 0 })", "(SphereCollider)/radius: must be above 0"},
        {R"({ "type": "CapsuleCollider", "radius": -0.1 })", "(CapsuleCollider)/radius: must be above 0"},
        {R"({ "type": "CapsuleCollider", "direction": 3 })", "(CapsuleCollider)/direction: must be 0"},
        {R"({ "type": "PrismCollider", "points": [[0, 0], [1, 0], [2, 0]] })",
         "(PrismCollider)/points: the outline needs at least three points enclosing an area"},
        {R"({ "type": "BoxCollider", "friction": -1 })", "(BoxCollider)/friction: must not be negative"},
        {R"({ "type": "BoxCollider", "layer": 40 })", "(BoxCollider)/layer: must lie between 0 and 31"},
        {R"({ "type": "RigidBody", "mass": 0 })", "(RigidBody)/mass: must be above 0"},
        {R"({ "type": "RigidBody", "drag": -0.5 })", "(RigidBody)/drag: must not be negative"},
    };
    for (const auto& c : cases) {
        nlohmann::json doc = {{"name", "Floor"}, {"components", {nlohmann::json::parse(c.component)}}};
        // Each case replaces the definition of the same name, so the path in the expected error
        // stays the same throughout.
        Templates::Global().Define("test/shape", doc);
        auto made = Templates::Global().Instantiate(engine.world, "test/shape");
        ASSERT_FALSE(made.ok()) << c.component;
        // The error must give the template, the component's index in the list and then the field,
        // as in "test/shape.json:/components/0(RigidBody)/mass: must be above 0".
        EXPECT_NE(made.error().find("test/shape.json:/components/0" + std::string(c.fragment)), std::string::npos)
            << made.error();
    }
    // The first refused box again, with a height of 4 in place of 0: the same name and a width of
    // 460 are accepted, so it was the flat side that was refused.
    Templates::Global().Define("test/shape", {{"components", {{{"type", "BoxCollider"}, {"size", {460, 4, 4}}}}}});
    EXPECT_TRUE(Templates::Global().Instantiate(engine.world, "test/shape").ok());
}

// Same inputs, same results: a scene run twice in fresh engines hashes the same.
uint64_t RunScene(float kick) {
    // The engine and all that lives in it are local to the run, so nothing carries over from one
    // run to the next.
    Engine e;
    e.time.targetFrameRate = brondix::GlobalParameters::TARGET_FRAME_RATE;
    e.time.fixedDeltaTime = brondix::GlobalParameters::PHYSICS_STEP;
    auto physics = Physics::Install(e);
    Object* floor = e.world.Create("floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 4});
    RigidBody* prev = nullptr;
    for (int i = 0; i < 6; ++i) {
        Object* o = e.world.Create("link");
        o->transform.SetPosition({float(i) * 0.5f, 4, 0});
        o->AddComponent<CapsuleCollider>()->SetHeight(0.5f);
        o->GetComponent<CapsuleCollider>()->SetRadius(0.1f);
        o->GetComponent<CapsuleCollider>()->SetDirection(0);
        RigidBody* b = o->AddComponent<RigidBody>();
        if (prev) {
            auto* h = o->AddComponent<HingeJoint>();
            h->SetConnectedBody(prev);
            // Each capsule is 0.5 long and lies along x, so -0.25 is its left end, which meets the
            // right end of the link before. The first link has no hinge, so the chain falls
            // freely.
            h->anchor = {-0.25f, 0, 0};
        }
        prev = b;
    }
    e.RunHeadlessFrames(2);
    // `prev` is now the last link, so the kick goes to the free end of the chain.
    prev->AddForce({kick, 3, 0}, ForceMode::Impulse);
    e.RunHeadlessFrames(400);
    uint64_t h = physics->StateHash();
    // Locals are destroyed in reverse order, so `physics` goes before `e`. Clearing the world
    // first lets bodies and joints leave while the physics is still there. The hash has to be
    // taken before this.
    e.world.Clear();
    return h;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameTransforms) {
    uint64_t a = RunScene(2), b = RunScene(2), c = RunScene(2.01f);
    EXPECT_EQ(a, b);
    // A kick only 0.01 larger must change the hash; without this check a hash that never changed
    // would pass the one above.
    EXPECT_NE(a, c);
}

// Drawn between its last two steps, an interpolating body moves every frame; the game still
// reads its true pose, and what it simulates is unchanged.
TEST_F(BodiesTest, InterpolatedBodiesDrawBetweenStepsAndKeepTheirTruePose) {
    struct DrawProbe : Subsystem {
        Object* target = nullptr;
        std::vector<float> drawn;
        // Reads the height while the frame is being drawn, the only time the in-between pose shows
        // in the transform.
        void Draw() override { drawn.push_back(target->transform.position().y); }
    };
    RigidBody* smooth = Box({0, 20, 0}, {1, 1, 1}, 1, "smooth");
    RigidBody* plain = Box({3, 20, 0}, {1, 1, 1}, 1, "plain");
    smooth->interpolate = true;
    DrawProbe probe;
    probe.target = smooth->object();
    engine.AddSubsystem(&probe);
    Frames(40);
    // The probe lives on the stack, so the engine must drop it before the test returns.
    engine.RemoveSubsystem(&probe);
    // Two frames in a row never show the same height once it falls (90 fps against 55.6 steps/s).
    for (size_t i = 5; i < probe.drawn.size(); ++i) EXPECT_LT(probe.drawn[i], probe.drawn[i - 1]) << i;
    // Outside drawing both bodies must agree to the last bit, although only one interpolates. That
    // covers both the pose the game reads and the simulation itself.
    EXPECT_EQ(smooth->object()->transform.position().y, plain->object()->transform.position().y);
}

// A chain of interpolating links, each the child of the one before (as a ragdoll's segments are),
// tumbling onto the floor. Returns the state after exactly `steps` physics steps, played in frames
// of frameDt; a frame that would overshoot plays a single step.
struct ChainRun {
    uint64_t hash;
    // How many times the physics took a body to have been moved by the game rather than by its own
    // steps.
    uint64_t teleports;
};
ChainRun PlayChain(double frameDt, bool interpolate, int steps) {
    Engine e;
    e.time.targetFrameRate = brondix::GlobalParameters::TARGET_FRAME_RATE;
    e.time.fixedDeltaTime = brondix::GlobalParameters::PHYSICS_STEP;
    auto physics = Physics::Install(e);
    Object* floor = e.world.Create("floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 4});
    Object* parent = nullptr;
    RigidBody* last = nullptr;
    for (int i = 0; i < 5; ++i) {
        Object* o = e.world.Create("link", parent);
        // Set after the link has its parent, and in world space, so the row is evenly spaced
        // however the parents are turned.
        o->transform.SetPosition({float(i) * 0.5f, 3, 0});
        o->transform.SetRotation(Quat::Euler(0, 0, 17.0f * float(i) + 5));
        auto* c = o->AddComponent<CapsuleCollider>();
        c->SetHeight(0.5f);
        c->SetRadius(0.08f);
        c->SetDirection(0);
        RigidBody* b = o->AddComponent<RigidBody>();
        b->interpolate = interpolate;
        if (last) {
            auto* h = o->AddComponent<HingeJoint>();
            h->SetConnectedBody(last);
            h->anchor = {-0.25f, 0, 0};
        }
        // Neighbouring links get opposite spins, so the chain folds and tumbles instead of turning
        // as one piece.
        b->AddTorque({0, 0, 0.3f * float(i % 2 ? 1 : -1)}, ForceMode::Impulse);
        parent = o;
        last = b;
    }
    const double step = e.time.fixedDeltaTime;
    // The cap of four frames a step ends the loop should the steps ever stop coming; at 90 fps 300
    // steps take fewer than 500 frames. Only the last step is guarded against overshooting, which
    // is enough while a frame plays at most two steps. Three a frame could jump past the target
    // from further back.
    for (int guard = 0; physics->stepCount() < uint64_t(steps) && guard < 4 * steps; ++guard)
        e.Frame(physics->stepCount() + 1 == uint64_t(steps) ? std::min(frameDt, step) : frameDt);
    ChainRun r{physics->StateHash(), physics->teleportCount()};
    // The hashes compare only at equal step counts, so a run that stopped short or went past has
    // to fail here.
    EXPECT_EQ(physics->stepCount(), uint64_t(steps));
    e.world.Clear();
    return r;
}

// Drawing between steps, and how steps fall into frames (none, one or two a frame), never reach
// the simulation: the game moved nothing, so no body is taken for teleported.
TEST(PhysicsDeterminism, DrawingAndFramePacingNeverChangeTheSimulation) {
    // The reference run plays one step a frame without interpolation, so neither drawing nor
    // uneven pacing can have touched it.
    const double step = double(brondix::GlobalParameters::PHYSICS_STEP);
    const ChainRun plain = PlayChain(step, false, 300);
    EXPECT_EQ(plain.teleports, 0u);
    struct Case {
        const char* name;
        double frameDt;
        bool interpolate;
    } cases[] = {{"90 fps, drawn between steps", 1.0 / 90, true},
                 {"60 fps, drawn between steps", 1.0 / 60, true},
                 {"one step a frame, drawn", step, true},
                 {"two steps a frame, drawn", 2 * step, true},
                 {"a step and a half a frame, drawn", 1.5 * step, true},
                 {"90 fps, not drawn between steps", 1.0 / 90, false}};
    for (const Case& c : cases) {
        ChainRun r = PlayChain(c.frameDt, c.interpolate, 300);
        // Equal hashes, not near positions: a drawn pose that leaked back into even one body would
        // grow over 300 steps of contacts and joints.
        EXPECT_EQ(r.hash, plain.hash) << c.name;
        EXPECT_EQ(r.teleports, 0u) << c.name;
    }
}

}  // namespace
}  // namespace bx::test
