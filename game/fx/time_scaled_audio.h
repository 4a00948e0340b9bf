#pragma once
// Sounds whose pitch follows the game's time scale, so that slow motion slows them too, and the
// random-clip sound built on it (one clip of a set per play).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bx {
class AudioSource;
class FieldReader;
}  // namespace bx

namespace brondix {

class TimeScaleDependedAudio : public bx::Component {
public:
    // Pitch at normal speed.
    float Pitch = 1;

    // The sound source on the same object, looked up on first use and kept; null without one.
    bx::AudioSource* audio();

    void Read(bx::FieldReader& r) override;
    void OnCreate() final { Init(); }
    void Update() final { Tick(); }

protected:
    // The creation hook (nothing here).
    virtual void Init() {}
    // The per-frame hook: keeps the source's pitch at time scale × Pitch (0 while paused).
    virtual void Tick();
    void ApplyPitch();

private:
    bx::Ref<bx::AudioSource> _audio;
    bool _lookedUp = false;
};

class RandomAudio : public TimeScaleDependedAudio {
public:
    // Clip or set names of the clip library; a set stands for all its variants. Empty: the set
    // named by the source's own clip.
    std::vector<std::string> Clips;

    void Read(bx::FieldReader& r) override;

    // With the sound setting on, one clip drawn uniformly, played once over whatever already
    // sounds, at `volumeScale`. Silent with the setting off, without a source or without audio.
    void Play(float volumeScale);
};

}  // namespace brondix
