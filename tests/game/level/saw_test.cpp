// The saw: it cuts and counts on every step of a lasting contact, pushes along its rim and spins
// what it touches the way the blade turns.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/level/saw.h"
#include "game/progress/game_config.h"
#include "hazard_fixture.h"

namespace brondix {
namespace {

class SawTest : public test::HazardTest {
protected:
    Saw* MakeSaw(bx::Vec3 at, int side) {
        bx::Object* o = Make("Saw");
        o->transform.SetPosition(at);
        o->AddComponent<bx::RigidBody>()->SetKinematic(true);
        o->AddComponent<bx::SphereCollider>()->SetRadius(0.7f);
        // The blade's sprite turns; the body stays put.
        bx::Object* blade = Make("Blade", o);
        auto* saw = o->AddComponent<Saw>();
        saw->side = side;
        saw->_rotate.Set(blade);
        return saw;
    }
};

TEST_F(SawTest, ASegmentHeldOnTheBladeIsCutAndCountedEveryStepButNotWhilePaused) {
    MakeSaw({0, 0, 0}, 1);
    // Held still just touching the top of the blade.
    Segment("armLL", {0, 0.89f, 0}, /*frozen=*/true);
    while (host.GoalSum(GoalType::Saws) == 0 && Steps() < 20) Frames(1);
    ASSERT_GT(host.GoalSum(GoalType::Saws), 0) << "the contact never began";

    float counted = host.GoalSum(GoalType::Saws);
    size_t hits = host.sounds.size();
    Steps(30);
    EXPECT_EQ(host.GoalSum(GoalType::Saws) - counted, 30) << "one cut counted per step";
    EXPECT_EQ(host.sounds.size() - hits, 30u) << "one wound (its hit sound) per step";

    engine.time.timeScale = 0;
    counted = host.GoalSum(GoalType::Saws);
    hits = host.sounds.size();
    Frames(90);
    EXPECT_EQ(host.GoalSum(GoalType::Saws), counted);
    EXPECT_EQ(host.sounds.size(), hits);
    engine.time.timeScale = 1;
    Steps(5);
    EXPECT_EQ(host.GoalSum(GoalType::Saws) - counted, 5) << "resumed, it cuts again";
}

TEST_F(SawTest, AReversedSawPushesAndSpinsTheOtherWay) {
    struct Case {
        int side;
        float pushX;  // sign of the push on a box lying on top of the blade
        float spin;   // sign of the box's spin and of the blade's turn (counter-clockwise positive)
    };
    const Case cases[] = {{1, +1, +1}, {-1, -1, -1}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Saw* saw = MakeSaw({x, 0, 0}, c.side);
        bx::RigidBody* box = Box("Box", {x, 0.93f, 0}, false, /*gravity=*/false);
        box->SetVelocity({0, -2, 0});
        Steps(4);
        ASSERT_GT(saw->lastPush().Length(), 0) << "the box never touched the blade";
        EXPECT_EQ(saw->lastPush().x > 0 ? 1.0f : -1.0f, c.pushX);
        EXPECT_EQ(box->velocity().x > 0 ? 1.0f : -1.0f, c.pushX);
        EXPECT_EQ(box->angularVelocity().z > 0 ? 1.0f : -1.0f, c.spin);
        // The top of a clockwise blade runs right, and the box it drags turns the other way.
        float blade = bx::WrapAngle(saw->object()->Find("Blade")->transform.localEulerAngles().z);
        EXPECT_EQ(blade > 0 ? 1.0f : -1.0f, -c.spin);
        x += 10;
    }
}

TEST_F(SawTest, ItCutsLoudAndHumsAgainWithTheSoundSettingOffButNotWhilePaused) {
    bx::AudioOptions o;
    o.backend = bx::AudioBackendKind::Null;
    o.synthesiseClips = false;
    bx::Audio audio(o);
    for (const char* name : {"saw_idle", "saw_cut"}) {
        bx::AudioClip clip;
        clip.name = name;
        clip.samples.assign(4410, 0.1f);
        clip.loopable = true;
        audio.clips().Add(clip);
    }
    engine.AddSubsystem(&audio);
    Make("Config")->AddComponent<GameConfig>()->sound = false;

    Saw* saw = MakeSaw({0, 0, 0}, 1);
    auto* source = saw->object()->AddComponent<bx::AudioSource>();
    source->SetLoop(true);
    bx::RigidBody* box = Box("Box", {0, 0.95f, 0}, false, /*gravity=*/false);
    box->SetVelocity({0, -2, 0});
    while (saw->lastPush().Length() == 0 && Steps() < 20) Frames(1);
    ASSERT_GT(saw->lastPush().Length(), 0) << "the box never touched the blade";
    EXPECT_EQ(source->clip, "saw_cut");
    EXPECT_TRUE(source->isPlaying()) << "the saw is heard whatever the sound setting";
    EXPECT_GT(saw->holdTime(), 0);
    // Flung off the rim, the box leaves; once the hold is over the hum takes over.
    Seconds(1);
    EXPECT_EQ(saw->holdTime(), 0);
    EXPECT_EQ(source->clip, "saw_idle");
    EXPECT_TRUE(source->isPlaying());
    // Paused, the hum keeps its place but is silent; resumed, it is heard again.
    engine.time.timeScale = 0;
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute);
    engine.time.timeScale = 1;
    Frames(2);
    EXPECT_FALSE(source->mute);
    engine.world.Clear();
    engine.RemoveSubsystem(&audio);
}

}  // namespace
}  // namespace brondix
