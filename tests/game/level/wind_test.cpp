// Wind: a sting for a segment as it enters, then a push that fades with distance from the wind's
// position to nothing at the height of its volume.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/level/wind.h"
#include "hazard_fixture.h"

namespace brondix {
namespace {

class WindTest : public test::HazardTest {
protected:
    // A wind standing at the origin: its volume 10 wide and 4 high, from the ground up.
    Wind* MakeWind() {
        bx::Object* o = Make("Wind");
        auto* box = o->AddComponent<bx::BoxCollider>();
        box->SetSize({10, 4, 1});
        box->SetCenter({0, 2, 0});
        box->SetTrigger(true);
        return o->AddComponent<Wind>();
    }
};

TEST_F(WindTest, FullAtItsPositionNothingAtItsHeightAndOnlySegmentsAreStung) {
    Wind* wind = MakeWind();
    struct Case {
        const char* what;
        bx::Vec3 at;
        bool segment;
        float push;  // share of the full push
    };
    const Case cases[] = {
        {"a segment at the wind's position", {0, 0, 0}, true, 1},
        {"a plain body half its height away", {0, 2, 0}, false, 0.5f},
        {"a segment its height away, still inside", {4, 0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(wind->PushAt(c.at).y, 450 * c.push, 1e-3);
        EXPECT_EQ(wind->PushAt(c.at).x, 0);
    }
    // In the world: each body held in place but for its vertical speed, gravity off.
    std::vector<bx::RigidBody*> bodies;
    for (const Case& c : cases) {
        bx::RigidBody* b = c.segment ? Segment(c.what, c.at, false, false)->RigidBody()
                                     : Box(c.what, c.at, false, false);
        b->SetConstraints(b->constraints() | bx::RigidbodyConstraints::FreezePositionX |
                          bx::RigidbodyConstraints::FreezeRotation);
        bodies.push_back(b);
    }
    Steps(3);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        if (cases[i].push > 0)
            EXPECT_GT(bodies[i]->velocity().y, 1.0f);
        else
            EXPECT_NEAR(bodies[i]->velocity().y, 0, 1e-4);
    }
    // Two segments entered and were stung by 50 each: hit sounds at 50 × 0.6 / 50.
    ASSERT_EQ(host.sounds.size(), 2u);
    for (auto& [name, volume] : host.sounds) EXPECT_NEAR(volume, 0.6f, 1e-5);
}

}  // namespace
}  // namespace brondix
