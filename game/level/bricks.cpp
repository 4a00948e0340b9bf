#include "game/level/bricks.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/progress/game_config.h"

namespace brondix {

void Bricks::OnContactBegin(const bx::Contact& contact) {
    const bx::Object* other = contact.otherObject;
    if (other && other->GetComponentInParent<Bricks>()) return;
    bx::Object* sound = brickSound.get();
    if (!sound) return;
    if (GameConfig::instance && !GameConfig::instance->sound) return;
    bx::Audio* audio = bx::Audio::Current();
    if (!audio) return;
    auto variants = audio->clips().Set(sound->name);
    if (variants.empty()) return;
    auto* player = sound->GetComponent<bx::AudioSource>();
    if (!player) player = sound->AddComponent<bx::AudioSource>();
    player->SetPitch(bx::engine().time.timeScale);
    player->PlayOneShot(variants[size_t(_soundRandom.Range(0, int(variants.size())))], 1.0f);
}

}  // namespace brondix
