#pragma once
// The seam between sources and the sound library: voices that play one clip each. Three
// implementations: a sound device, an offline loopback that renders samples on request (tests),
// and a null backend that keeps each voice's state and advances it in real time, for machines
// without a sound card.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace bx {

using VoiceId = int;
constexpr VoiceId kNoVoice = -1;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // kNoVoice when the backend has no more voices.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId v) = 0;

    // Starts the clip from its beginning (restarting the voice if it was playing).
    virtual void Play(VoiceId v, const AudioClip* clip, bool loop) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual void SetLoop(VoiceId v, bool loop) = 0;
    virtual void SetGain(VoiceId v, float gain) = 0;
    virtual void SetPitch(VoiceId v, float pitch) = 0;  // >= 0; 0 holds the sound still
    // Non-spatial voices sit on the listener; spatial ones fade with distance.
    virtual void SetPlacement(VoiceId v, bool spatial, Vec3 position, float minDistance, float maxDistance) = 0;

    // What the backend itself reports.
    virtual bool IsPlaying(VoiceId v) const = 0;
    virtual float Pitch(VoiceId v) const = 0;
    virtual float Gain(VoiceId v) const = 0;
    virtual double PlaybackSeconds(VoiceId v) const = 0;  // position in the clip

    virtual void SetListener(Vec3 position) = 0;
    virtual void SetMasterGain(float gain) = 0;
    virtual float MasterGain() const = 0;

    // Called once per frame with the real time passed.
    virtual void Advance(double realSeconds) = 0;
    // The loopback backend mixes the next frames (mono, 44100 Hz); the others return nothing.
    virtual std::vector<float> Render(int /*frames*/) { return {}; }
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// The default sound device, or the loopback renderer; nullptr if it cannot be opened.
std::unique_ptr<AudioBackend> MakeOpenAlBackend(bool loopback);

}  // namespace bx
