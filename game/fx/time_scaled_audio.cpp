/*
 * Keeps a sound source's pitch in step with the time scale and plays random clips through it. Tick
 * applies the pitch each frame, and RandomAudio::Play also applies it just before a sound. Both
 * reach the source through the cached lookup in audio().
 */
#include "game/fx/time_scaled_audio.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

// Sounds draw from their own generator, so that what is heard never shifts the game's seeded draws.
bx::Random& SoundRandom() {
    static bx::Random random{7};
    return random;
}

// Without a settings object, sound counts as on.
bool SoundOn() { return !GameConfig::instance || GameConfig::instance->sound; }

}  // namespace

void TimeScaleDependedAudio::Read(bx::FieldReader& r) { r("Pitch", Pitch); }

bx::AudioSource* TimeScaleDependedAudio::audio() {
    // The flag also remembers a failed lookup, so a source added after the first call is not
    // found.
    if (!_lookedUp) {
        _lookedUp = true;
        _audio = bx::Ref<bx::AudioSource>(GetComponent<bx::AudioSource>());
    }
    return _audio.get();
}

void TimeScaleDependedAudio::ApplyPitch() {
    bx::AudioSource* a = audio();
    if (!a) return;
    float want = bx::engine().time.timeScale * Pitch;
    // At time scale 0.5 and Pitch 1.2 the source gets 0.6; an unchanged value is not set again.
    if (a->pitch != want) a->SetPitch(want);
}

void TimeScaleDependedAudio::Tick() { ApplyPitch(); }

void RandomAudio::Read(bx::FieldReader& r) {
    TimeScaleDependedAudio::Read(r);
    r("Clips", Clips);
}

void RandomAudio::Play(float volumeScale) {
    if (!SoundOn()) return;
    bx::Audio* device = bx::Audio::Current();
    bx::AudioSource* a = audio();
    if (!device || !a) return;
    std::vector<const bx::AudioClip*> pool;
    if (Clips.empty()) {
        pool = device->clips().Set(a->clip);
    } else {
        for (const std::string& name : Clips)
            for (const bx::AudioClip* c : device->clips().Set(name)) pool.push_back(c);
    }
    if (pool.empty()) return;
    ApplyPitch();  // a sound made this frame has not had its first frame yet
    // The index relies on Range leaving out its upper bound: three clips give 0 to 2.
    a->PlayOneShot(pool[size_t(SoundRandom().Range(0, int(pool.size())))], volumeScale);
}

}  // namespace brondix
