// The meteor rain: when it starts, how its rocks fall, and what their landing does.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/meteor.h"
#include "game/level/meteor_generator.h"
#include <algorithm>

#include "projectile_fixture.h"

namespace brondix::test {
namespace {

using nlohmann::json;

class MeteorTest : public HazardTest {};

TEST_F(MeteorTest, RocksStartHalfASecondAfterTheThrowAndFallAt100To149) {
    physics->SetGravity({0, 0, 0});
    Box({70, -1, 0}, {120, 2}, json::array(), 0, "Ground");
    host.state = GameState::State::PREPARE;
    auto* rain = Instantiate("hazards/meteor_rain", {0, 0, 0})->GetComponent<MeteorGenerator>();
    Seconds(2);
    EXPECT_TRUE(rain->insMeteor.empty()) << "no rain before the throw";

    host.state = GameState::State::SIMULATING;
    double thrown = engine.time.time;
    std::vector<double> starts;
    std::vector<bx::Ref<bx::Object>> seen;  // refs: a landed rock's memory may hold the next one
    // Each rock is read on the frame after its own: it starts falling at its first step.
    std::vector<bx::Ref<bx::Object>> fresh;
    for (int f = 0; f < 3 * 90; ++f) {
        Frames(1);
        for (auto& ref : fresh) {
            bx::Object* m = ref.get();
            ASSERT_TRUE(m);
            bx::Vec3 at = m->transform.position();
            float scale = m->transform.localScale().x;
            float v = m->GetComponent<bx::RigidBody>()->velocity().y;
            EXPECT_GE(at.x, 20);
            EXPECT_LT(at.x, 120);
            EXPECT_EQ(at.x, std::floor(at.x));
            EXPECT_GT(at.y, 40);  // made at 50, at most a few steps' fall below
            EXPECT_GE(scale, 0.5f);
            EXPECT_LE(scale, 1.5f);
            EXPECT_LE(v, -100);
            EXPECT_GT(v, -150);
            EXPECT_EQ(v, std::floor(v));
        }
        fresh.clear();
        for (auto& ref : rain->insMeteor) {
            bx::Object* m = ref.get();
            if (!m || std::any_of(seen.begin(), seen.end(), [&](auto& r) { return r.get() == m; })) continue;
            seen.emplace_back(m);
            fresh.emplace_back(m);
            starts.push_back(engine.time.time - thrown);
        }
    }
    ASSERT_GE(starts.size(), 5u);
    EXPECT_NEAR(starts[0], 0.5, 1.5 / 90);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.5, 1.5 / 90);
    // Every rock that reached the ground blew there once, shaking the camera; none is left lying.
    EXPECT_GE(host.meteorBlasts.size(), starts.size() - 2);
    EXPECT_EQ(host.shakes.size(), host.meteorBlasts.size());
    for (auto& [duration, strength] : host.shakes) {
        EXPECT_FLOAT_EQ(duration, 0.4f);
        EXPECT_FLOAT_EQ(strength, 0.15f);
    }
    for (bx::Vec3 at : host.meteorBlasts) EXPECT_NEAR(at.y, 0, 1);
    EXPECT_TRUE(host.goals.empty());
    EXPECT_EQ(host.rungs, 0);
}

}  // namespace
}  // namespace brondix::test
