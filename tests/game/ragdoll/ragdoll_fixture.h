/*
 * Sets up a world with physics and registered components for the ragdoll tests, so that a test can
 * make characters by number and read what they report from one shared host. Registration and the
 * content root come before any template is instantiated, and physics is installed before the first
 * body exists. Teardown runs the other way round.
 */
#pragma once
// An engine with physics and the ragdoll's components, and characters made from the real
// templates, reporting to a recording host.
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/physics/physics.h"
#include "engine_fixture.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_part.h"
#include "recording_host.h"

namespace brondix::test {

class RagdollTest : public bx::test::EngineTest {
protected:
    RagdollTest() {
        bx::RegisterPhysicsComponents();
        bx::RegisterMediaComponents();
        RegisterRagdollComponents();
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        physics = bx::Physics::Install(engine);
    }
    // Clears the world first, so that bodies and joints go while the physics still exists. The
    // characters also hold a pointer to host, which outlives this call.
    ~RagdollTest() override {
        engine.world.Clear();
        physics.reset();
    }

    // Returns null after recording a test failure, so a caller that goes on must check the result.
    // The id picks the template, for example 2 gives "characters/stickman_2".
    Stickman* Character(int id = 0, bx::Vec3 at = {}) {
        auto made = bx::Templates::Global().Instantiate(engine.world, "characters/stickman_" + std::to_string(id), at,
                                                        bx::Quat{});
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        if (!made.ok()) return nullptr;
        Stickman* s = made.value()->GetComponent<Stickman>();
        s->SetHost(&host);
        return s;
    }
    bx::Object* Level() {
        auto made = bx::Templates::Global().Instantiate(engine.world, "levels/test_level", bx::Vec3{}, bx::Quat{});
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        return made.ok() ? made.value() : nullptr;
    }

    std::unique_ptr<bx::Physics> physics;
    RecordingHost host;
};

}  // namespace brondix::test
