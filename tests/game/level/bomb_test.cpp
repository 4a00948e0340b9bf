// The TNT crate: the knock that sets it off, what its blast does, and its return on activation.
#include <gtest/gtest.h>

#include "engine/media/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "game/level/bomb.h"
#include "projectile_fixture.h"

namespace brondix::test {
namespace {

using nlohmann::json;

class BombTest : public HazardTest {};

TEST_F(BombTest, AKnockAt9Point9LeavesItAndOneAt10BlowsItUntilItIsActivatedAgain) {
    physics->SetGravity({0, 0, 0});
    struct Case {
        float speed;
        bool blows;
    };
    const Case cases[] = {{9.9f, false}, {10.0f, true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        host.goals.clear();
        bx::Object* tnt = Instantiate("props/prop_5", {x, 0, 0});
        Bomb* bomb = tnt->GetComponentInChildren<Bomb>();
        ASSERT_TRUE(bomb);
        // A box coming straight down onto the crate at exactly the given speed (nothing else moves).
        bx::Object* knock = Box({x, 1.3f, 0}, {0.4, 0.4}, json::array(), 1);
        Frames(1);
        knock->GetComponent<bx::RigidBody>()->SetVelocity({0, -c.speed, 0});
        Seconds(0.3);
        EXPECT_EQ(bomb->spent(), c.blows);
        EXPECT_EQ(host.GoalSum(GoalType::TNT), c.blows ? 1 : 0);
        auto* sprite = bomb->GetComponent<bx::SpriteRenderer>();
        auto* collider = bomb->GetComponent<bx::Collider>();
        auto* body = bomb->GetComponent<bx::RigidBody>();
        EXPECT_EQ(sprite->color.a, c.blows ? 0 : 1);
        EXPECT_EQ(collider->enabled(), !c.blows);
        EXPECT_EQ(body->isKinematic(), c.blows);
        if (c.blows) {
            // The blast threw the box back up.
            EXPECT_GT(knock->GetComponent<bx::RigidBody>()->velocity().y, 1);
            tnt->SetActive(false);
            tnt->SetActive(true);
            EXPECT_FALSE(bomb->spent());
            EXPECT_EQ(sprite->color.a, 1);
            EXPECT_TRUE(collider->enabled());
            EXPECT_FALSE(body->isKinematic());
        }
        x += 40;
    }
}

TEST_F(BombTest, WithTheSoundOffItBlowsTheSameInSilence) {
    host.sound = false;
    bx::Object* tnt = Instantiate("props/prop_5", {0, 0, 0});
    Bomb* bomb = tnt->GetComponentInChildren<Bomb>();
    Frames(2);
    bomb->Blow();
    EXPECT_TRUE(bomb->spent());
    EXPECT_FALSE(bomb->object()->Child(0)->GetComponent<bx::AudioSource>()->isPlaying());
    EXPECT_EQ(host.GoalSum(GoalType::TNT), 1);
    EXPECT_EQ(host.rungs, 1);
    EXPECT_EQ(host.bombBlasts.size(), 1u);
    // Spent, a second call changes nothing.
    bomb->Blow();
    EXPECT_EQ(host.GoalSum(GoalType::TNT), 1);
}

}  // namespace
}  // namespace brondix::test
