#pragma once
// A sound on an object: one clip played (and maybe looped) on its main voice, plus a small pool
// of voices for overlapping one-shot plays. Settings are plain fields, read from templates and
// pushed to the backend each frame; the setters push at once. Without an Audio subsystem the
// source does nothing and reports that nothing plays.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace bx {

class Audio;

class AudioSource : public Component {
public:
    // One-shot plays that may sound at once on one source; a further play takes over the oldest.
    static constexpr int kOneShotVoices = 4;

    std::string clip;         // clip or set name in the clip library
    float volume = 1;         // 0..1
    float pitch = 1;          // playback rate; follows the time scale where the game wants it
    bool mute = false;        // silent but still playing
    bool loop = false;
    bool playOnStart = false;  // plays when the object starts, and on each later enable
    bool spatial = false;      // off: heard as if at the listener
    float minDistance = 10;    // spatial: full volume up to here
    float maxDistance = 60;    // spatial: no further fading beyond here

    ~AudioSource() override;

    void Play();
    void Stop();  // the main clip and every one-shot
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    bool isPlaying() const;           // any voice of this source
    int playingOneShots() const;

    void SetClip(const std::string& name) { clip = name; }
    void SetVolume(float v);
    void SetPitch(float p);
    void SetMute(bool m);
    void SetLoop(bool l);

    // As the backend reports them for this source's voices (tests, diagnostics).
    float effectivePitch() const;
    float effectiveGain() const;

    void Read(FieldReader& r) override;
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;
    bool Connect();                 // finds the Audio subsystem; false if there is none
    void Disconnect();              // the Audio subsystem is going away
    void Sync(Vec3 listener, bool planar);  // pushes changed settings
    void ApplyAll(VoiceId v, float scale);
    float Gain(float scale) const { return mute ? 0.0f : volume * scale; }

    struct Shot {
        VoiceId voice = kNoVoice;
        float scale = 1;
        unsigned order = 0;
    };

    Audio* _audio = nullptr;
    VoiceId _main = kNoVoice;
    std::vector<Shot> _shots;
    unsigned _shotCounter = 0;
    bool _hadStart = false;
    // What the backend was last given.
    float _pushedVolume = -1, _pushedPitch = -1;
    bool _pushedMute = false, _pushedLoop = false, _pushedSpatial = false;
};

}  // namespace bx
