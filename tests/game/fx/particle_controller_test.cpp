/*
 * Drives the particle controller with real effect templates and checks how long effects live, how
 * many may exist and when they are removed. The fixture registers the component types, points the
 * templates at the content folder and makes one controller. Cases then emit effects, advance the
 * simulated clock and look at the effect objects and the controller's live count. Fireworks add a
 * repeating burst with its own end time, and the last cases cover runs without drawing and
 * templates that cannot be made.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/media/particle_emitter.h"
#include "engine_fixture.h"
#include "game/fx/particle_controller.h"
#include "game/fx/register_fx.h"
#include "game/progress/game_config.h"

namespace brondix {
namespace {

// The controller with the shipped effect templates.
class ParticleControllerTest : public bx::test::EngineTest {
protected:
    // The types are registered before any effect is emitted, since a template naming an unknown
    // component type cannot be instantiated. The single frame lets the new controller start.
    ParticleControllerTest() {
        bx::RegisterMediaComponents();
        bx::RegisterAudioComponents();
        RegisterFxComponents();
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        pc = Make("ParticleController")->AddComponent<ParticleController>();
        Frames(1);
    }
    ~ParticleControllerTest() override { engine.world.Clear(); }

    // Belongs to the world, which the destructor clears.
    ParticleController* pc = nullptr;
};

TEST_F(ParticleControllerTest, EveryKindIsAVisibleEffectThatGoesAfterItsDuration) {
    using Emit = bx::Object* (*)(ParticleController&, float);
    struct Case {
        const char* kind;
        Emit emit;
        float duration;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and emitters with
    // different names fit one table.
    const Case cases[] = {
        {"smoke", [](ParticleController& p, float d) { return p.EmitSmokeParticle(nullptr, {4, 2, 0}, d); }, 7},
        {"gears", [](ParticleController& p, float d) { return p.EmitGearParticle(nullptr, {4, 2, 0}, d); }, 1},
        {"bomb", [](ParticleController& p, float d) { return p.EmitBombParticle(nullptr, {4, 2, 0}, d); }, 1.5f},
        {"meteor", [](ParticleController& p, float d) { return p.EmitMeteorParticle(nullptr, {4, 2, 0}, d); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A Ref turns false once its object is destroyed, so it can still be asked after the
        // effect's end, where a raw pointer would dangle.
        bx::Ref<bx::Object> effect(c.emit(*pc, c.duration));
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->transform.position(), (bx::Vec3{4, 2, 0}));
        Frames(3);
        size_t particles = 0;
        for (auto* e : effect->GetComponentsInChildren<bx::ParticleEmitter>()) particles += e->particleCount();
        EXPECT_GT(particles, 0u) << "something to see";
        // Together with the three frames above this stops a little before the end; the next 0.2 s
        // crosses it. For gears that is about 0.93 s and then 1.13 s of a 1 s life.
        Seconds(c.duration - 0.1);
        EXPECT_TRUE(effect);
        Seconds(0.2);
        EXPECT_FALSE(effect);
        EXPECT_EQ(pc->liveEffects(), 0u);
    }
}

TEST_F(ParticleControllerTest, ClearRemovesLiveEffectsAtOnceAndTheirLaterRemovalDoesNothing) {
    bx::Ref<bx::Object> dust(pc->EmitSmokeParticle(nullptr, {}, 7));
    bx::Ref<bx::Object> gears(pc->EmitGearParticle(nullptr, {}, 1));
    // Half of the gears' 1 s has passed, so their timed removal is still pending when Clear runs.
    Seconds(0.5);
    pc->Clear();
    Frames(1);
    EXPECT_FALSE(dust);
    EXPECT_FALSE(gears);
    EXPECT_EQ(pc->liveEffects(), 0u);
    bx::Ref<bx::Object> later(pc->EmitSmokeParticle(nullptr, {}, 7));
    Seconds(1);  // the cleared gears' removal comes due: it must leave the new dust alone
    EXPECT_TRUE(later);
    EXPECT_EQ(pc->liveEffects(), 1u);
}

TEST_F(ParticleControllerTest, ManyDustPuffsPushOutOnlyOldDust) {
    bx::Ref<bx::Object> blood(pc->EmitBloodTearParticle(nullptr, {}));
    bx::Ref<bx::Object> firstDust(pc->EmitSmokeParticle(nullptr, {}, 7));
    // With a limit of N, N + 1 puffs are emitted and the oldest is dropped. N puffs and the blood
    // remain, which gives the N + 1 expected below.
    for (int i = 0; i < pc->maxLiveEffects; ++i) pc->EmitSmokeParticle(nullptr, {}, 7);
    Frames(1);
    EXPECT_FALSE(firstDust);
    EXPECT_TRUE(blood);
    EXPECT_EQ(pc->liveEffects(), size_t(pc->maxLiveEffects) + 1);
}

TEST_F(ParticleControllerTest, BloodFollowsTheSegmentItComesFrom) {
    bx::Object* limb = Make("armLL");
    limb->transform.SetPosition({2, 1, 0});
    // The tear takes a world position, 0.5 to the right of the limb, while the trail takes an
    // offset from the limb. After the move to x = 5 they must be at 5.5 and at 0.7 in height.
    bx::Ref<bx::Object> tear(pc->EmitBloodTearParticle(limb, {2.5f, 1, 0}));
    bx::Ref<bx::Object> trail(pc->EmitBloodTrailParticle(limb, {0, -0.3f, 0}));
    ASSERT_TRUE(tear && trail);
    limb->transform.SetPosition({5, 1, 0});
    EXPECT_LT(bx::Distance(tear->transform.position(), {5.5f, 1, 0}), 1e-5f);
    EXPECT_LT(bx::Distance(trail->transform.position(), {5, 0.7f, 0}), 1e-5f);
    engine.world.Destroy(limb);  // the character goes with its effects; nothing dangles
    // Gives removals still pending for the destroyed effects time to come due.
    Seconds(5);
    EXPECT_EQ(pc->liveEffects(), 0u);
}

TEST_F(ParticleControllerTest, ASecondFireworksStartNeitherDoublesTheBurstsNorExtendsTheShow) {
    pc->StartInitFireWorks();
    pc->StartInitFireWorks();
    EXPECT_EQ(pc->fireworkBursts, 2);  // each start bursts at once
    // Two bursts at the starts plus ten at 0.2 s steps make 12; a doubled timer would give 22.
    Seconds(2.1);
    EXPECT_EQ(pc->fireworkBursts, 12) << "one burst every 0.2 s";
    EXPECT_LE(pc->liveEffects(), 9u) << "a burst lives 1.5 s";
    Seconds(5);
    pc->StartInitFireWorks();  // later, on a running show
    // 2.1 + 5 + 22.7 = 29.8 s, just inside the show. The next 0.4 s reaches 30.2 s, whereas a show
    // restarted at 7.1 s would still be running.
    Seconds(22.7);
    EXPECT_TRUE(pc->fireworksRunning());
    Seconds(0.4);
    EXPECT_FALSE(pc->fireworksRunning()) << "the first start's end still holds at 30 s";
    int bursts = pc->fireworkBursts;
    // Outlasts the 1.5 s life of the last burst, so the live count can reach zero.
    Seconds(2);
    EXPECT_EQ(pc->fireworkBursts, bursts);
    EXPECT_EQ(pc->liveEffects(), 0u);
}

TEST_F(ParticleControllerTest, FireworksShowSilentlyWithTheSoundOffAndStopAtPreparation) {
    auto* config = Make("GameConfig")->AddComponent<GameConfig>();
    config->sound = false;
    pc->StartInitFireWorks();
    // The burst made at the start still carries its audio source; it is muted rather than left
    // out.
    auto bursts = engine.world.FindComponents<bx::AudioSource>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(bursts[0]->mute);
    Seconds(1);
    pc->StopInitFireWorks();
    int shown = pc->fireworkBursts;
    // Five burst intervals, so a timer left running would show in the count.
    Seconds(1);
    EXPECT_EQ(pc->fireworkBursts, shown);
}

TEST_F(ParticleControllerTest, ARunThatDrawsNothingMakesNoEffectObjects) {
    // With drawing off, null is the normal result of an emit call and not a failure.
    engine.drawing = false;
    EXPECT_EQ(pc->EmitSmokeParticle(nullptr, {}, 7), nullptr);
    pc->StartInitFireWorks();
    Seconds(1);
    EXPECT_EQ(pc->liveEffects(), 0u);
    EXPECT_EQ(engine.world.FindComponents<bx::ParticleEmitter>().size(), 0u);
}

TEST_F(ParticleControllerTest, AMissingOrBrokenEffectIsSaidOnceAndShowsNothing) {
    // This template exists but names a component type nobody registered, so it fails while being
    // built, unlike the first name, which is not defined at all.
    bx::Templates::Global().Define("test/broken_fx", {{"name", "Broken"}, {"components", {{{"type", "NoSuchThing"}}}}});
    for (const char* name : {"test/no_such_fx", "test/broken_fx"}) {
        SCOPED_TRACE(name);
        pc->smokeParticle = name;
        // A fresh capture for each name, so five failed emits of one effect must give a single
        // message.
        bx::LogCapture log;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(pc->EmitSmokeParticle(nullptr, {}, 7), nullptr);
        EXPECT_EQ(log.Count(name), 1u);
        EXPECT_NE(pc->EmitGearParticle(nullptr, {}, 1), nullptr) << "the other effects still show";
    }
}

}  // namespace
}  // namespace brondix
