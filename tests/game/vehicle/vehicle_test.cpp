// The vehicle's rules on a small vehicle made in memory: a chassis, a panel of mass 2, an engine
// part and three wheels on hinges, reporting to a recording host. No ground: contacts are set by
// hand where a rule needs them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine_fixture.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/vehicle/vehicle.h"
#include "game/vehicle/vehicle_components.h"
#include "game/vehicle/vehicle_host.h"

namespace brondix {
namespace {

// Keeps what the vehicle reports in call order, so a test can check both the amounts and how often
// a report was made. The pairs hold the type first and the amount second, the reverse of the
// parameters of addScore and AddGoal.
class RecordingVehicleHost : public VehicleHost {
public:
    // The answer to SoundSetting; tests flip it between frames to act as the player's setting.
    bool sound = true;
    std::vector<std::pair<ScoreType, int>> scores;
    std::vector<std::pair<GoalType, float>> goals;
    std::vector<std::pair<std::string, float>> sounds;
    int gears = 0;

    void addScore(int amount, ScoreType type) override { scores.emplace_back(type, amount); }
    void AddGoal(float amount, GoalType type) override { goals.emplace_back(type, amount); }
    bool SoundSetting() override { return sound; }
    // A null object is recorded under an empty name, so the entry still counts as a played sound.
    void PlaySound(bx::Object* o, float volume) override { sounds.emplace_back(o ? o->name : "", volume); }
    void EmitGears(bx::Vec3, float) override { ++gears; }
};

// Builds a part that starts kinematic, so it hangs still until a throw frees it. The extra
// components are appended one by one, so they must come as an array. The child named "crash" is
// the object whose name the host records when the part breaks off.
nlohmann::json Part(const std::string& name, float x, float mass, nlohmann::json extra) {
    nlohmann::json comps = {{{"type", "RigidBody"}, {"mass", mass}, {"isKinematic", true}},
                            {{"type", "BoxCollider"}, {"size", {0.4, 0.1, 1}}}};
    for (auto& c : extra) comps.push_back(c);
    return {{"name", name}, {"position", {x, 1, 0}}, {"components", comps}, {"children", {{{"name", "crash"}}}}};
}

// A wheel hangs on the chassis by a hinge, whose motor drives it, while the other parts are held
// by fixed joints. The two sprite names differ so that a test can tell the sharp wheel from the
// blurred one.
nlohmann::json Wheel(const std::string& name, float x) {
    return {{"name", name},
            {"position", {x, 0.8, 0}},
            {"components",
             {{{"type", "RigidBody"}, {"mass", 1}, {"isKinematic", true}},
              {{"type", "SphereCollider"}, {"radius", 0.15}},
              {{"type", "SpriteRenderer"}, {"sprite", "sharp"}},
              {{"type", "VehicleWheel"}, {"_normal", "sharp"}, {"_blured", "blurred"}},
              {{"type", "HingeJoint"}, {"connectedBody", "chassis"}}}},
            {"children", {{{"name", "crash"}}}}};
}

class VehicleTest : public bx::test::EngineTest {
protected:
    VehicleTest() {
        // The component types are registered before the template is instantiated, because the
        // template names them by their type strings.
        bx::RegisterPhysicsComponents();
        bx::RegisterMediaComponents();
        bx::RegisterAudioComponents();
        RegisterRagdollComponents();
        RegisterVehicleComponents();
        physics = bx::Physics::Install(engine);
        nlohmann::json fixed = {{"type", "FixedJoint"}, {"connectedBody", "chassis"}};
        bx::Templates::Global().Define(
            "test/vehicle",
            {{"name", "TestVehicle"},
             {"components",
              {{{"type", "Vehicle"}, {"_pushBody", "chassis"}, {"vehicleID", 0}},
               {{"type", "AudioSource"}, {"clip", "engine"}, {"loop", true}}}},
             {"children",
              {Part("chassis", 0, 4, {{{"type", "VehiclePart"}}}),
               Part("panel", 0.5, 2, {{{"type", "VehiclePart"}}, fixed}),
               Part("engine", -0.5, 3, {{{"type", "VehiclePart"}, {"IsEngine", true}}, fixed}), Wheel("wheel0", -0.6),
               Wheel("wheel1", 0), Wheel("wheel2", 0.6)}}});
        auto made = bx::Templates::Global().Instantiate(engine.world, "test/vehicle", bx::Vec3{}, bx::Quat{});
        // A constructor cannot use the ASSERT macros, as they return from the function, so a
        // failed load is reported with EXPECT.
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        root = made.value();
        vehicle = root->GetComponent<Vehicle>();
        // The host is in place before the first frame, so that frame's reports already reach the
        // recorder.
        vehicle->SetHost(&host);
        Frames(1);
    }
    ~VehicleTest() override {
        // The vehicle's objects go first, while the physics and the host still exist. The engine
        // belongs to the base class and outlives both, so leaving the objects to its destructor
        // would keep them alive past the things they use.
        engine.world.Clear();
        physics.reset();
    }

    VehiclePart* PartOf(const char* name) { return root->Find(name)->GetComponent<VehiclePart>(); }
    VehicleWheel* WheelOf(int i) {
        return root->Find("wheel" + std::to_string(i))->GetComponent<VehicleWheel>();
    }
    // Sets the contact flags of wheels 0, 1 and 2 directly, without a collision.
    void Ground(bool w0, bool w1, bool w2) {
        WheelOf(0)->SetTouchGround(w0);
        WheelOf(1)->SetTouchGround(w1);
        WheelOf(2)->SetTouchGround(w2);
    }

    std::unique_ptr<bx::Physics> physics;
    RecordingVehicleHost host;
    bx::Object* root = nullptr;
    Vehicle* vehicle = nullptr;
};

TEST_F(VehicleTest, TheWheelTorqueIsDrawnAroundTheFullTorqueAndScalesWithThePower) {
    struct Case {
        float power, low, high;
    };
    // The full torque is 20 and each wheel may differ from it by a tenth, which gives 18 to 22.
    // Half power halves both limits to 9 and 11, and zero power must give exactly 0. Each
    // StartSimulate on the same vehicle replaces the forces of the one before.
    for (Case c : {Case{1, 18, 22}, Case{0.5f, 9, 11}, Case{0, 0, 0}}) {
        vehicle->StartSimulate(c.power);
        ASSERT_EQ(vehicle->Wheels().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            bx::HingeJoint* h = WheelOf(i)->HingeJoint();
            EXPECT_GE(WheelOf(i)->BaseMotorForce(), c.low) << c.power;
            EXPECT_LE(WheelOf(i)->BaseMotorForce(), c.high) << c.power;
            EXPECT_EQ(h->motor.force, WheelOf(i)->BaseMotorForce());
            EXPECT_TRUE(h->useMotor);
            EXPECT_TRUE(h->motor.freeSpin);
            EXPECT_EQ(h->motor.targetVelocity, -20000);
        }
    }
    // Every wheel draws its own factor.
    vehicle->StartSimulate(1);
    // Relies on two random draws being different; the fixture seeds the engine with a fixed
    // number, so the outcome repeats from run to run.
    EXPECT_NE(WheelOf(0)->BaseMotorForce(), WheelOf(1)->BaseMotorForce());
}

TEST_F(VehicleTest, TheThrowFreesEveryPartAndBlursTheWheels) {
    EXPECT_FALSE(WheelOf(0)->ShowsBlurred());
    vehicle->StartSimulate(1);
    for (const auto& p : vehicle->Parts()) EXPECT_FALSE(p->Rigidbody()->isKinematic()) << p->object()->name;
    // The wheels count as parts too: chassis, panel and engine plus three wheels.
    EXPECT_EQ(vehicle->Parts().size(), 6u);
    EXPECT_TRUE(WheelOf(2)->ShowsBlurred());
    EXPECT_TRUE(vehicle->simulating);
}

TEST_F(VehicleTest, EveryWheelOnTheGroundSpeedsUpAndAnyWheelOffItGivesTheLowerForce) {
    vehicle->StartSimulate(1);
    struct Case {
        bool w0, w1, w2;
        float factor;
    };
    // The first case comes back at the end to show that the factor is applied to the base force
    // each time. If it were multiplied onto the current force, repeated steps would drift away
    // from 1.5 times the base.
    for (Case c : {Case{true, true, true, 1.5f}, Case{true, false, true, 1.0f}, Case{false, false, false, 1.0f},
                   Case{true, true, true, 1.5f}}) {
        Ground(c.w0, c.w1, c.w2);
        // Called directly, so the rule runs on the flags just set, without a physics step in
        // between.
        vehicle->FixedUpdate();
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(WheelOf(i)->HingeJoint()->motor.force, c.factor * WheelOf(i)->BaseMotorForce())
                << c.w0 << c.w1 << c.w2 << " wheel " << i;
    }
}

TEST_F(VehicleTest, APartOfMassTwoScoresFiftyAndPlaysItsCrashAtAnEighth) {
    struct Case {
        float force;
        int score;
        float volume;
    };
    // Forces up to 1.1e9 add nothing to the mass term; above it every 1e7 adds 2.
    for (Case c : {Case{60000, 50, 0.125f}, Case{1.0e9f, 50, 0.125f}, Case{1.2e9f, 2050, 5.125f}}) {
        // The mass term is a quarter of the mass, 0.5 for mass 2, which scores 50. A force of
        // 1.2e9 is 1e8 above the limit, ten steps of 1e7 at 2 each, so the value is 20.5 and the
        // score 2050.
        EXPECT_FLOAT_EQ(VehiclePart::BreakValue(c.force, 2) * 100, float(c.score)) << c.force;
    }
    VehiclePart* panel = PartOf("panel");
    // Calls the break handler by hand; the panel's fixed joint itself is not broken.
    panel->OnJointBreak(60000);
    EXPECT_TRUE(panel->IsBroken());
    EXPECT_EQ(vehicle->TotalBreakCount(), 1);
    EXPECT_EQ(vehicle->GetBrokenPartsCount(), 1);
    ASSERT_EQ(host.scores.size(), 1u);
    EXPECT_EQ(host.scores[0], std::make_pair(ScoreType::Vehicle, 50));
    ASSERT_EQ(host.goals.size(), 1u);
    EXPECT_EQ(host.goals[0], std::make_pair(GoalType::VehicleParts, 1.0f));
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.sounds[0].first, "crash");
    // The volume is a quarter of the break value: 0.5 / 4.
    EXPECT_FLOAT_EQ(host.sounds[0].second, 0.125f);
    EXPECT_EQ(host.gears, 1);
    EXPECT_FALSE(vehicle->EngineBroken()) << "the panel is not the engine";

    panel->OnJointBreak(70000);
    EXPECT_EQ(vehicle->TotalBreakCount(), 1) << "a part breaks off once";

    PartOf("engine")->OnJointBreak(1.2e9f);
    EXPECT_TRUE(vehicle->EngineBroken());
    EXPECT_EQ(vehicle->TotalBreakCount(), 2);
    EXPECT_EQ(host.scores.back(), std::make_pair(ScoreType::Vehicle, 2075));  // mass 3: 20 + 0.75
}

TEST_F(VehicleTest, AnEarlyWheelBreakStopsTheDriveButTheOtherMotorsRunOnUntilFiveSeconds) {
    vehicle->StartSimulate(1);
    Ground(true, true, true);
    vehicle->FixedUpdate();
    // With all wheels on the ground these are the raised forces, 1.5 times the base, so a later
    // drop to the base would show.
    const float last1 = WheelOf(1)->HingeJoint()->motor.force, last2 = WheelOf(2)->HingeJoint()->motor.force;
    Seconds(0.5);
    // The wheel's hinge breaks: the engine gives it a break and removes the joint.
    WheelOf(0)->OnJointBreak(60000);
    // The handler has to run before the joint is destroyed, the order the engine keeps. From here
    // wheel 0 has no hinge, so the later checks read wheels 1 and 2 only.
    engine.world.Destroy(WheelOf(0)->HingeJoint());
    Frames(1);
    EXPECT_TRUE(vehicle->EngineBroken());
    // Lifting wheel 1 would normally bring the forces down to the base. They must stay as they
    // were, since the broken wheel has ended the control of the drive.
    Ground(true, false, true);
    vehicle->FixedUpdate();
    EXPECT_EQ(WheelOf(1)->HingeJoint()->motor.force, last1) << "no speed-down after the break";
    Ground(true, true, true);
    while (vehicle->timeSimulate < 4.9f) Frames(1);
    EXPECT_TRUE(WheelOf(1)->HingeJoint()->useMotor);
    EXPECT_EQ(WheelOf(1)->HingeJoint()->motor.force, last1);
    EXPECT_EQ(WheelOf(2)->HingeJoint()->motor.force, last2);
    while (vehicle->timeSimulate <= 5.0f) Frames(1);
    // The loop stops as soon as the time is past 5 s; one more frame lets the cut-off act on that
    // time.
    Frames(1);
    EXPECT_FALSE(WheelOf(1)->HingeJoint()->useMotor);
    EXPECT_FALSE(WheelOf(2)->HingeJoint()->useMotor);
}

TEST_F(VehicleTest, TheEngineIsSilentWithTheSoundOffAndItsPitchFollowsThePushBody) {
    bx::AudioSource* sound = vehicle->EngineSound();
    ASSERT_NE(sound, nullptr);
    host.sound = false;
    Frames(2);
    EXPECT_TRUE(sound->mute) << "muted before the throw";
    host.sound = true;
    Frames(1);
    EXPECT_FALSE(sound->mute);
    EXPECT_FLOAT_EQ(sound->pitch, 1);

    vehicle->StartSimulate(1);
    // The push body is set moving after the throw has freed it, and Update is called directly so
    // that no physics step changes the speed. A speed of 10 raises the pitch from 1 to 1.2.
    vehicle->PushBody()->SetVelocity({10, 0, 0});
    vehicle->Update();
    EXPECT_NEAR(sound->pitch, 1.2f, 1e-4);
    host.sound = false;
    vehicle->Update();
    EXPECT_TRUE(sound->mute) << "muted while driving";
    // The sound setting is back on, so the mute checked next can only come from the broken engine.
    host.sound = true;
    vehicle->SetEngineBroken(true);  // the rider let go
    vehicle->Update();
    EXPECT_TRUE(sound->mute) << "a broken engine is silent";
}

TEST_F(VehicleTest, WithoutAPushBodyTheThrowLeavesTheVehicleStill) {
    // This Vehicle names no _pushBody. StartSimulate must then leave simulating false and free
    // nothing, although the part is already listed.
    bx::Templates::Global().Define("test/still", {{"name", "Still"},
                                                  {"components", {{{"type", "Vehicle"}}}},
                                                  {"children", {Part("body", 0, 4, {{{"type", "VehiclePart"}}})}}});
    auto made = bx::Templates::Global().Instantiate(engine.world, "test/still", bx::Vec3{}, bx::Quat{});
    ASSERT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
    Vehicle* still = made.value()->GetComponent<Vehicle>();
    still->StartSimulate(1);
    EXPECT_FALSE(still->simulating);
    EXPECT_TRUE(still->Wheels().empty());
    ASSERT_EQ(still->Parts().size(), 1u);
    EXPECT_TRUE(still->Parts()[0]->Rigidbody()->isKinematic());
}

}  // namespace
}  // namespace brondix
