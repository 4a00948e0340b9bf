// The body's and the vehicle's effect requests reach real effects in the gameplay scene.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/media/particle_emitter.h"
#include "engine/physics/physics.h"
#include "game/fx/particle_controller.h"
#include "game/fx/time_scaled_audio.h"
#include "game/gameplay/gameplay_stickman_host.h"
#include "game/gameplay/gameplay_vehicle_host.h"
#include "game/ragdoll/ground.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_part.h"
#include "game/vehicle/vehicle.h"
#include "game/vehicle/vehicle_components.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace brondix::test {
namespace {

// Runs the gameplay scene with real physics, ragdoll and vehicle components, so a contact travels
// from a body part through the scene's host to an effect object or a sound. Audio uses the null
// backend, yet playing one-shots can still be counted.
class EffectWiringTest : public GameplayTest {
protected:
    EffectWiringTest() {
        bx::RegisterPhysicsComponents();
        RegisterRagdollComponents();
        RegisterVehicleComponents();
        physics = bx::Physics::Install(engine);
        bx::AudioOptions quiet;
        quiet.backend = bx::AudioBackendKind::Null;
        quiet.synthesiseClips = false;
        audio = std::make_unique<bx::Audio>(quiet);
        // Clip synthesis is switched off, so the one clip the vehicle test names is added by hand.
        bx::AudioClip knock{"vehicle_hit", bx::kAudioSampleRate, std::vector<float>(4410, 0.2f), false};
        audio->clips().Add(knock);
        engine.AddSubsystem(audio.get());
    }
    ~EffectWiringTest() override {
        // The world goes first, while physics and audio still exist for its components. Audio is
        // then taken off the engine before its owner frees it, because the engine was handed a raw
        // pointer.
        engine.world.Clear();
        engine.RemoveSubsystem(audio.get());
        physics.reset();
    }

    // A real character reporting to the gameplay scene, and one of its segments.
    StickmanPart* Segment(const std::string& name) {
        auto made = bx::Templates::Global().Instantiate(engine.world, "characters/stickman_0", {0, 3, 0}, bx::Quat{});
        EXPECT_TRUE(made.ok());
        if (!made.ok()) return nullptr;
        // The host is set before the segment is handed out, so damage done to that segment is
        // reported to the gameplay scene.
        made.value()->GetComponent<Stickman>()->SetHost(&GameplayStickmanHost());
        for (auto* p : made.value()->GetComponentsInChildren<StickmanPart>())
            if (p->Name == name) return p;
        return nullptr;
    }
    std::vector<bx::Object*> Effects(const std::string& name) {
        std::vector<bx::Object*> out;
        // Matches the name of the object that holds the emitter. An object with two emitters would
        // be listed twice, so a size of 1 also means one emitter.
        for (auto* e : engine.world.FindComponents<bx::ParticleEmitter>())
            if (e->object()->name == name) out.push_back(e->object());
        return out;
    }

    std::unique_ptr<bx::Physics> physics;
    std::unique_ptr<bx::Audio> audio;
};

TEST_F(EffectWiringTest, AHardGroundHitRaisesDustAndATearBleedsOnTheSegment) {
    StartScene();
    StickmanPart* leg = Segment("legLL");
    ASSERT_NE(leg, nullptr);
    bx::Object* ground = Make("Ground");
    ground->AddComponent<Ground>();

    leg->ContactDamage(ground, 10, {1, 0, 0});  // 15 damage: not hard enough
    EXPECT_TRUE(Effects("SmokeParticle").empty());
    leg->ContactDamage(ground, 40, {1, 0, 0});
    auto dust = Effects("SmokeParticle");
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->transform.position(), (bx::Vec3{1, 0, 0}));

    // Counting from here makes the check hold whether or not the hard hit already tore the leg;
    // ShowTear must add exactly one.
    size_t before = Effects("BloodTearParticle").size();  // that hit may have torn the leg already
    leg->ShowTear();
    auto blood = Effects("BloodTearParticle");
    ASSERT_EQ(blood.size(), before + 1);
    for (bx::Object* b : blood) EXPECT_EQ(b->parent(), leg->object()) << "the blood follows the leg";

    gc->CleanArea();  // the next attempt starts clean
    Frames(1);
    EXPECT_TRUE(Effects("SmokeParticle").empty());
}

TEST_F(EffectWiringTest, AVehiclePartsHitSoundPlaysOnlyWithTheSoundOn) {
    StartScene();
    StickmanPart* head = Segment("head");
    ASSERT_NE(head, nullptr);
    bx::Object* seat = Make("seat");
    auto* part = seat->AddComponent<VehiclePart>();
    // The sound name matches the clip added by the fixture's constructor.
    part->InitPart(nullptr, 50000, "vehicle_hit");
    ASSERT_NE(part->HitAudio(), nullptr);
    // Silence is checked first: a one-shot started with the sound on could still be playing when
    // the other case is read.
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        GameConfig::instance->sound = sound;
        head->ContactDamage(seat, 40, {});
        auto* source = part->HitAudio()->GetComponent<bx::AudioSource>();
        // A missing source counts as silence, so the sound-off case passes whether the source is
        // absent or merely idle.
        EXPECT_EQ(source && source->playingOneShots() > 0, sound);
    }
}

TEST_F(EffectWiringTest, TheVehiclesGearsAndWheelDustAreDrawn) {
    StartScene();
    // Both requests go through the vehicle host and not straight to the particle controller, so
    // the link between them is what is checked.
    GameplayVehicleHost().EmitGears({2, 1, 0}, 1);
    GameplayVehicleHost().EmitSmoke({3, 0, 0}, 7);
    EXPECT_EQ(Effects("GearParticle").size(), 1u);
    EXPECT_EQ(Effects("SmokeParticle").size(), 1u);
}

}  // namespace
}  // namespace brondix::test
