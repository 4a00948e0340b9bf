#include "game/gameplay/gameplay_stickman_host.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

class ControllerHost : public StickmanHost {
public:
    static GameplayController* gc() { return GameplayController::instance; }

    void addScore(float amount, StickScore type) override {
        if (auto* c = gc()) c->addScore(int(amount), type);
    }
    void AddGoal(float amount, GoalType type) override {
        if (auto* c = gc()) c->AddGoal(amount, type);
    }
    bool CheckState(StickState s) override { return gc() ? gc()->CheckState(s) : s == StickState::PREPARE; }
    void EndMove() override {
        if (auto* c = gc()) c->EndMove();
    }
    void StartMove() override {
        if (auto* c = gc()) c->StartMove();
    }
    void RungRungRung() override {
        if (auto* c = gc()) c->RungRungRung();
    }
    void HideEject() override {
        if (auto* c = gc()) c->HideEject();
    }
    bool HasVehicle() override { return gc() && gc()->GetVehicle(); }
    float VehicleTimeSimulate() override {
        Vehicle* v = gc() ? gc()->GetVehicle() : nullptr;
        return v ? v->timeSimulate : 0.0f;
    }
    void SetVehicleEngineBroken() override {
        if (Vehicle* v = gc() ? gc()->GetVehicle() : nullptr) v->SetEngineBroken(true);
    }
    bool PlayVehiclePartHit(bx::Object* other) override {
        // The part may carry its colliders on child objects.
        auto* part = other ? other->GetComponentInParent<VehiclePart>() : nullptr;
        if (!part || !part->HitAudio()) return false;
        PlaySound(part->HitAudio(), 1.0f);
        return true;
    }
    bool SlowMoSetting() override { return GameConfig::instance ? GameConfig::instance->slowMo : false; }
    bool SoundSetting() override { return GameConfig::instance ? GameConfig::instance->sound : true; }
    // Until fx/ has its random-clip sounds, a sound object plays a variant of the synthesised set
    // its name stands for.
    void PlaySound(bx::Object* source, float volume) override {
        bx::Audio* audio = bx::Audio::Current();
        if (!source || !audio) return;
        std::string set = ClipSetFor(source->name);
        auto variants = audio->clips().Set(set);
        if (variants.empty()) return;
        auto* player = source->GetComponent<bx::AudioSource>();
        if (!player) player = source->AddComponent<bx::AudioSource>();
        player->SetPitch(bx::engine().time.timeScale);
        // Its own draws, so that sound never changes what the game's seed plays.
        player->PlayOneShot(variants[size_t(_soundRandom.Range(0, int(variants.size())))], volume);
    }
    bool IsSoundPlaying(bx::Object* source) override {
        auto* player = source ? source->GetComponent<bx::AudioSource>() : nullptr;
        return player && player->isPlaying();
    }
    void StopSound(bx::Object* source) override {
        if (auto* player = source ? source->GetComponent<bx::AudioSource>() : nullptr) player->Stop();
    }

    bx::Random _soundRandom{7};

    static std::string ClipSetFor(const std::string& objectName) {
        if (objectName == "boneBreak") return "bone";
        if (objectName == "ScreamSound") return "scream";
        if (objectName == "OuchSound") return "ouch";
        return objectName;  // "hit" and the like name their set
    }
};

}  // namespace

StickmanHost& GameplayStickmanHost() {
    static ControllerHost host;
    return host;
}

}  // namespace brondix
