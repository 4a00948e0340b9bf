// Runs without any sound library: each voice is a clip, a play position and its settings. The
// position advances with real time times pitch, so "is it still playing" answers as it would
// with a device.
#include <cmath>

#include "engine/audio/audio_backend.h"

namespace bx {

namespace {

// A VoiceId is an index into _voices. Slots are marked unused and refilled but never erased, so an
// id keeps its meaning while other voices come and go. Calls naming an unknown or destroyed voice
// do nothing, or answer false or 0.
class NullAudioBackend final : public AudioBackend {
public:
    VoiceId CreateVoice() override {
        for (size_t i = 0; i < _voices.size(); ++i)
            if (!_voices[i].used) {
                _voices[i] = Voice{};
                _voices[i].used = true;
                return VoiceId(i);
            }
        _voices.push_back(Voice{});
        _voices.back().used = true;
        return VoiceId(_voices.size() - 1);
    }
    void DestroyVoice(VoiceId v) override {
        // Clearing the whole slot also clears `used`, so the id stops resolving at once and
        // CreateVoice may hand the same number out again.
        if (Voice* p = Get(v)) *p = Voice{};
    }
    void Play(VoiceId v, const AudioClip* clip, bool loop) override {
        if (Voice* p = Get(v)) {
            p->clip = clip;
            p->loop = loop;
            p->seconds = 0;
            // Advance depends on this test: it dereferences the stored pointer unchecked while
            // `playing` is set, so the clip must also outlive its playback.
            p->playing = clip && !clip->samples.empty();
        }
    }
    void Stop(VoiceId v) override {
        if (Voice* p = Get(v)) {
            p->playing = false;
            p->seconds = 0;
        }
    }
    void SetLoop(VoiceId v, bool loop) override {
        if (Voice* p = Get(v)) p->loop = loop;
    }
    void SetGain(VoiceId v, float gain) override {
        if (Voice* p = Get(v)) p->gain = gain;
    }
    void SetPitch(VoiceId v, float pitch) override {
        // At pitch 0 the position freezes while IsPlaying stays true; negative values are treated
        // the same way.
        if (Voice* p = Get(v)) p->pitch = pitch < 0 ? 0 : pitch;
    }
    void SetPlacement(VoiceId, bool, Vec3, float, float) override {}

    bool IsPlaying(VoiceId v) const override {
        const Voice* p = Get(v);
        return p && p->playing;
    }
    float Pitch(VoiceId v) const override {
        const Voice* p = Get(v);
        return p ? p->pitch : 0;
    }
    float Gain(VoiceId v) const override {
        const Voice* p = Get(v);
        return p ? p->gain : 0;
    }
    double PlaybackSeconds(VoiceId v) const override {
        const Voice* p = Get(v);
        return p ? p->seconds : 0;
    }

    void SetListener(Vec3) override {}
    void SetMasterGain(float gain) override { _master = gain; }
    float MasterGain() const override { return _master; }

    void Advance(double realSeconds) override {
        for (Voice& v : _voices) {
            if (!v.playing) continue;
            double length = v.clip->duration();
            v.seconds += realSeconds * v.pitch;
            if (v.seconds < length) continue;
            // A long step can span several loops, so the remainder is taken instead of subtracting
            // one length: a 1 s clip at 0.5 s, advanced 1 s at pitch 2, reaches 2.5 and lands at
            // 0.5. The length check keeps fmod from a zero divisor.
            if (v.loop && length > 0) {
                v.seconds = std::fmod(v.seconds, length);
            } else {
                v.playing = false;
                v.seconds = 0;
            }
        }
    }

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        bool loop = false;
        const AudioClip* clip = nullptr;
        double seconds = 0;
        float pitch = 1;
        float gain = 1;
    };
    // The pointer holds until CreateVoice grows the vector, so it is used within one call and not
    // stored.
    Voice* Get(VoiceId v) { return v >= 0 && size_t(v) < _voices.size() && _voices[size_t(v)].used ? &_voices[size_t(v)] : nullptr; }
    const Voice* Get(VoiceId v) const { return const_cast<NullAudioBackend*>(this)->Get(v); }

    std::vector<Voice> _voices;
    float _master = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace bx
