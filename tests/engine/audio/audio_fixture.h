/*
 * Gives the audio tests known sounds to play and ways to measure what comes out. Install puts sine
 * clips into the library, MakeSource creates sources that refer to them by name, and MeasureHz and
 * PeakOf turn rendered samples back into a frequency and an amplitude. A derived fixture calls
 * Install first, choosing the backend.
 */
#pragma once
// An engine on the virtual clock with an Audio subsystem on a chosen backend and a few plain
// test clips (no start-up synthesis).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace bx::test {

inline AudioClip Tone(const std::string& name, float hz, float seconds, float amplitude) {
    AudioClip c;
    c.name = name;
    // Rounded, not cut off, so 0.1 s at 44100 Hz is 4410 samples even if the float product falls
    // just short.
    c.samples.resize(size_t(std::lround(seconds * kAudioSampleRate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = amplitude * float(std::sin(2.0 * 3.14159265358979323846 * hz * double(i) / kAudioSampleRate));
    return c;
}

// Frequency from the positive-going zero crossings, interpolated between samples.
inline double MeasureHz(const std::vector<float>& s) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            double at = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    // N crossings enclose N - 1 periods, so fewer than two give no measurement and return 0.
    return (crossings - 1) / ((last - first) / kAudioSampleRate);
}

inline float PeakOf(const std::vector<float>& s, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

class AudioTest : public EngineTest {
protected:
    void Install(AudioBackendKind kind) {
        AudioOptions o;
        o.backend = kind;
        o.synthesiseClips = false;
        audio = std::make_unique<Audio>(o);
        audio->clips().Add(Tone("tone", 440, 1.0f, 0.5f));  // 1 s
        audio->clips().Add(Tone("blip", 880, 0.1f, 0.25f));
        engine.AddSubsystem(audio.get());
    }

    AudioSource* MakeSource(const std::string& clip, bool loop = false) {
        auto* s = Make("Sound")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }

    // The engine gets only a raw pointer. Ownership stays here, so a test can reset it while the
    // engine lives on.
    std::unique_ptr<Audio> audio;
};

}  // namespace bx::test
