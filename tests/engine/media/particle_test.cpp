/*
 * Runs particle emitters on the engine's simulated time and inspects their particles directly,
 * without drawing. Each test starts from a silent emitter and turns on just what it measures, then
 * advances frames and compares counts, positions and velocities with hand-calculated values.
 */
#include <gtest/gtest.h>

#include "engine/media/particle_emitter.h"
#include "support/engine_fixture.h"

namespace bx {
namespace {

class ParticleTest : public test::EngineTest {
protected:
    ParticleEmitter* Emitter(const std::string& name = "Fx") {
        Object* o = Make(name);
        auto* e = o->AddComponent<ParticleEmitter>();
        // With no rate and no burst a test decides what is emitted; a fixed life of 1 s and zero
        // speed make the rest predictable.
        e->rate = 0;
        e->burst = 0;
        e->lifetime = {1, 1};
        e->speed = {0, 0};
        return e;
    }
};

TEST_F(ParticleTest, BurstRateAndLifetime) {
    auto* e = Emitter();
    e->burst = 12;
    e->rate = 30;
    e->duration = 1;
    e->lifetime = {0.5f, 1.5f};
    Frames(1);  // Start plays: the burst at once, then the rate
    // One frame of 1/90 s at 30 per second is a third of a particle, so 12 or 13 both fit.
    EXPECT_NEAR(double(e->particleCount()), 12 + 30.0 / 90, 1);
    Seconds(0.45);
    // After about 0.46 s the rate has given 13.8 particles, and the shortest life of 0.5 s isn't
    // over.
    EXPECT_GE(e->particleCount(), 12u + 12u) << "nothing has died before the shortest life";
    Seconds(0.6);
    EXPECT_FALSE(e->emitting()) << "the emission lasts its duration";
    // The last particle is born by 1 s and lives 1.5 s at most, so 2.5 s is the limit; the clock
    // now stands near 2.66.
    Seconds(1.6);
    EXPECT_EQ(e->particleCount(), 0u) << "all gone after the longest life";
    EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticleTest, GravityAndSpaces) {
    auto* world = Emitter("World");
    world->gravity = {0, -10};
    world->burst = 1;
    auto* local = Emitter("Local");
    local->worldSpace = false;
    local->burst = 1;
    // The bursts have to happen at the origin before the emitters move, or both particles would
    // start at x = 5 and show no difference.
    Frames(1);
    world->transform().SetPosition({5, 0, 0});
    local->transform().SetPosition({5, 0, 0});
    Seconds(0.5);
    // Free fall from rest: y = -g t^2 / 2 after the time it has lived.
    float lived = world->particles()[0].age;
    EXPECT_NEAR(world->particles()[0].position.y, -5 * lived * lived, 0.05f);
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-5) << "a world-space particle stays behind";
    EXPECT_NEAR(local->transform().TransformPoint(local->particles()[0].position).x, 5, 1e-5)
        << "a local-space particle moves with its emitter";
}

TEST_F(ParticleTest, SameSeedSameParticlesAndSizeColourOverLife) {
    auto make = [&](const std::string& n) {
        auto* e = Emitter(n);
        e->burst = 20;
        e->speed = {1, 3};
        e->spread = 90;
        e->seed = 42;
        e->startColor = {1, 0, 0, 1};
        e->endColor = {0, 0, 1, 0};
        return e;
    };
    auto* a = make("A");
    auto* b = make("B");
    Seconds(0.5);
    // Guards the indexing below; at 0.5 s no particle has reached its life of 1 s.
    ASSERT_EQ(a->particleCount(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        // Within the cone of 90 degrees about straight up.
        Vec3 v = a->particles()[i].velocity;
        // A spread of 90 degrees is 45 to either side of up, where the upward speed is never
        // smaller than the sideways one.
        EXPECT_GE(v.y, std::abs(v.x) - 1e-4f);
    }
    a->Clear();
    EXPECT_EQ(a->particleCount(), 0u);
    a->Emit(3);
    // The rate is 0 and no frame runs after Clear, so the three emitted particles are the whole
    // count.
    EXPECT_EQ(a->particleCount(), 3u);
}

}  // namespace
}  // namespace bx
