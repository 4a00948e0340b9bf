#pragma once
// A world with physics, the level's hazards and a character made from its real template that
// reports to a recording host; loose segments owned by that character and plain bodies are made
// in a line or two, so each hazard test builds only what it touches.
#include <string>

#include "engine/audio/audio_components.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/fx/register_fx.h"
#include "game/level/register_level.h"
#include "game/vehicle/vehicle_components.h"
#include "ragdoll_fixture.h"

namespace brondix::test {

class HazardTest : public RagdollTest {
protected:
    HazardTest() {
        bx::RegisterAudioComponents();
        RegisterFxComponents();
        RegisterVehicleComponents();
        RegisterLevelComponents();
        // The owner of the loose segments, far away from everything the tests build.
        owner = Character(0, {500, 0, 0});
        owner->object()->SetActive(false);
    }

    // A box body of 1 kg, 0.4 units a side; frozen: it never moves, whatever pushes it.
    bx::RigidBody* Box(const std::string& name, bx::Vec3 at, bool frozen = false, bool gravity = true) {
        bx::Object* o = Make(name);
        o->transform.SetPosition(at);
        auto* body = o->AddComponent<bx::RigidBody>();
        body->SetUseGravity(gravity);
        if (frozen) body->SetConstraints(bx::RigidbodyConstraints::FreezeAll);
        o->AddComponent<bx::BoxCollider>()->SetSize({0.4f, 0.4f, 1});
        return body;
    }
    // A ragdoll segment of the owner, on its own.
    StickmanPart* Segment(const std::string& name, bx::Vec3 at, bool frozen = false, bool gravity = true) {
        bx::RigidBody* body = Box(name, at, frozen, gravity);
        auto* part = body->object()->AddComponent<StickmanPart>();
        part->Name = name;
        part->SetStickman(owner);
        return part;
    }
    // Physics steps run so far.
    long Steps() const { return std::lround(engine.time.fixedTime / engine.time.fixedDeltaTime); }
    void Steps(long n) {
        long until = Steps() + n;
        while (Steps() < until) Frames(1);
    }

    Stickman* owner = nullptr;
};

}  // namespace brondix::test
