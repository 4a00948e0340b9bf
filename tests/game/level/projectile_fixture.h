#pragma once
// An engine with physics, silent sound and every game component, the shipped hazard and prop
// templates, and a level whose host records what the hazards report. Hazards find that host
// through the scene's level object, as props do in the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/media/media_components.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine_fixture.h"
#include "game/fx/register_fx.h"
#include "game/level/level_host.h"
#include "game/level/map.h"
#include "game/level/register_level.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/vehicle/vehicle_components.h"

namespace brondix::test {

class HazardHost : public LevelHost {
public:
    GameState::State state = GameState::State::SIMULATING;
    bool sound = true;
    std::vector<std::pair<GoalType, float>> goals;
    int rungs = 0;
    std::vector<bx::Vec3> bombBlasts, meteorBlasts;
    std::vector<std::pair<float, float>> shakes;

    bool CheckState(GameState::State s) override { return s == state; }
    void AddGoal(float amount, GoalType type) override { goals.emplace_back(type, amount); }
    void RungRungRung() override { ++rungs; }
    bool SoundSetting() override { return sound; }
    void EmitBombParticle(bx::Vec3 at, float) override { bombBlasts.push_back(at); }
    void EmitMeteorParticle(bx::Vec3 at, float) override { meteorBlasts.push_back(at); }
    void Shake(float duration, float strength) override { shakes.emplace_back(duration, strength); }

    float GoalSum(GoalType type) const {
        float s = 0;
        for (auto& [t, v] : goals)
            if (t == type) s += v;
        return s;
    }
};

class HazardTest : public bx::test::EngineTest {
protected:
    HazardTest() {
        bx::RegisterPhysicsComponents();
        bx::RegisterMediaComponents();
        bx::RegisterAudioComponents();
        RegisterFxComponents();
        RegisterRagdollComponents();
        RegisterVehicleComponents();
        RegisterLevelComponents();
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        physics = bx::Physics::Install(engine);
        bx::AudioOptions o;
        o.backend = bx::AudioBackendKind::Null;
        o.synthesiseClips = false;
        audio = std::make_unique<bx::Audio>(o);
        for (const char* name : {"arrow_shoot", "arrow_hit", "explosion"}) {
            bx::AudioClip clip;
            clip.name = name;
            clip.samples.assign(44100, 0.1f);  // a second: still playing when a test listens
            audio->clips().Add(clip);
        }
        engine.AddSubsystem(audio.get());
        // The scene's level, through which every hazard reaches the host.
        bx::Object* level = Make("Level");
        level->AddComponent<Map>()->SetHost(&host);
    }
    ~HazardTest() override {
        engine.world.Clear();
        engine.RemoveSubsystem(audio.get());
        physics.reset();
    }

    bx::Object* Instantiate(const std::string& name, bx::Vec3 at, float angle = 0) {
        auto made = bx::Templates::Global().Instantiate(engine.world, name, at, bx::Quat::Euler({0, 0, angle}));
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        return made.ok() ? made.value() : nullptr;
    }
    // A template defined on the spot and made at once.
    bx::Object* Build(const std::string& name, const nlohmann::json& doc, bx::Vec3 at) {
        bx::Templates::Global().Define("test/" + name, doc);
        return Instantiate("test/" + name, at);
    }
    // A box of scenery (no body) or, with a mass, a free body.
    bx::Object* Box(bx::Vec3 at, bx::Vec2 size, nlohmann::json extra = nlohmann::json::array(), float mass = 0,
                    const std::string& name = "Box") {
        nlohmann::json comps = nlohmann::json::array();
        if (mass > 0) comps.push_back({{"type", "RigidBody"}, {"mass", mass}, {"useGravity", false}});
        comps.push_back({{"type", "BoxCollider"}, {"size", {size.x, size.y, 1}}});
        for (auto& c : extra) comps.push_back(c);
        return Build(name, {{"name", name}, {"components", comps}}, at);
    }

    std::unique_ptr<bx::Physics> physics;
    std::unique_ptr<bx::Audio> audio;
    HazardHost host;
};

}  // namespace brondix::test
