/*
 * Connects the body to the rest of the gameplay scene: score, goals, state and vehicle questions
 * go to the current controller, effects go to its particle controller, and sounds play on the
 * object that owns them. The controller is looked up at each call and nothing is stored, so one
 * shared host serves scene after scene. The sound path fits a bare sound object with its player on
 * first use and picks the clips by that object's name.
 */
#include "game/gameplay/gameplay_stickman_host.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/fx/particle_controller.h"
#include "game/fx/time_scaled_audio.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

class ControllerHost : public StickmanHost {
public:
    static GameplayController* gc() { return GameplayController::instance; }

    // The cast cuts toward zero on each call, so fractions are not carried over: 12.9 is passed on
    // as 12 and 0.6 as 0.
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
    // True means that a part with a hit sound was found, not that it was heard, since PlaySound
    // returns quietly when there is no audio. False tells the caller that no part sound was
    // requested.
    bool PlayVehiclePartHit(bx::Object* other) override {
        // The part may carry its colliders on child objects.
        auto* part = other ? other->GetComponentInParent<VehiclePart>() : nullptr;
        if (!part || !part->HitAudio()) return false;
        PlaySound(part->HitAudio(), 1.0f);
        return true;
    }
    void EmitSmoke(bx::Vec3 position, float duration) override {
        if (auto* p = particles()) p->EmitSmokeParticle(nullptr, position, duration);
    }
    void EmitBloodTear(bx::Object* parent, bx::Vec3 position) override {
        if (auto* p = particles()) p->EmitBloodTearParticle(parent, position);
    }
    void EmitBloodTrail(bx::Object* parent, bx::Vec3 localPosition) override {
        if (auto* p = particles()) p->EmitBloodTrailParticle(parent, localPosition);
    }
    static ParticleController* particles() { return gc() ? gc()->particleCtrller.get() : nullptr; }
    bool SlowMoSetting() override { return GameConfig::instance ? GameConfig::instance->slowMo : false; }
    bool SoundSetting() override { return GameConfig::instance ? GameConfig::instance->sound : true; }
    // A sound object plays through its random-clip sound; one the template left bare gets one on
    // its first play, drawing from the synthesised set its name stands for.
    void PlaySound(bx::Object* source, float volume) override {
        if (!source || !bx::Audio::Current()) return;  // nothing would be heard
        auto* sound = source->GetComponent<RandomAudio>();
        if (!sound) {
            // The player goes on before the random-clip sound, and only if missing, so no second
            // one is added. IsSoundPlaying and StopSound look for that same player.
            if (!source->GetComponent<bx::AudioSource>()) source->AddComponent<bx::AudioSource>();
            sound = source->AddComponent<RandomAudio>();
            sound->Clips = {ClipSetFor(source->name)};
        }
        sound->Play(volume);
    }
    bool IsSoundPlaying(bx::Object* source) override {
        auto* player = source ? source->GetComponent<bx::AudioSource>() : nullptr;
        return player && player->isPlaying();
    }
    void StopSound(bx::Object* source) override {
        if (auto* player = source ? source->GetComponent<bx::AudioSource>() : nullptr) player->Stop();
    }

    // Ties sounds to object names: three names map to a set with another name and others pass
    // unchanged, so renaming a sound object changes which clips it asks for. PlaySound comes here
    // only for objects without a RandomAudio of their own.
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
