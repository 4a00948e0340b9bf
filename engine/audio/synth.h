#pragma once
// Small building blocks for synthesising sounds: a seeded noise source, oscillators,
// envelopes, filters and the finishing steps (peak normalising, edge fades). Pure functions on
// sample buffers at 44100 Hz; nothing here touches an audio device.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bx::synth {

constexpr float kRate = float(kAudioSampleRate);
constexpr float kTwoPi = 6.28318530717958647692f;

inline int Samples(float seconds) { return int(std::lround(seconds * kRate)); }

// xorshift32: fast, and the same numbers on every platform for a given seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed ? seed : 0x9E3779B9u) {
        for (int i = 0; i < 4; ++i) Bits();
    }
    uint32_t Bits() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return _s;
    }
    float Unit() { return float(Bits() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float White() { return Unit() * 2.0f - 1.0f; }                      // [-1, 1)
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Int(int a, int b) { return a + int(Unit() * float(b - a)); }   // a <= n < b

private:
    uint32_t _s;
};

// sin(2 pi x) from a table, x in cycles, any value. Inline: it runs per sample per partial.
constexpr int kSineTableSize = 4096;
std::array<float, kSineTableSize + 1> MakeSineTable();
inline const std::array<float, kSineTableSize + 1> kSineTable = MakeSineTable();
// The same for a phase already in [0, 1): no floor, for oscillators that wrap their own phase.
inline float SinUnit(float phase) {
    float p = phase * float(kSineTableSize);
    int i = int(p);
    i = i < kSineTableSize ? (i < 0 ? 0 : i) : kSineTableSize - 1;
    float f = p - float(i);
    return kSineTable[size_t(i)] + (kSineTable[size_t(i) + 1] - kSineTable[size_t(i)]) * f;
}
inline float Sin(float cycles) { return SinUnit(cycles - std::floor(cycles)); }
// Advances a phase in [0, 1) by a step below 1.
inline void Step(float& phase, float step) {
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
}
// A sine-sweep oscillator that keeps its phase across frequency changes.
struct Osc {
    float phase = 0;
    float Next(float hz) {
        float v = SinUnit(phase);
        Step(phase, hz / kRate);
        return v;
    }
};

// Sawtooth with polyBLEP edges: no audible aliasing whine at voice pitches.
struct SawOsc {
    float phase = 0;
    float Next(float hz);
};

// Envelopes, t in seconds.
inline float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
inline float AttackDecay(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Rises smoothly over `attack`, holds, falls smoothly over `release` ending at `length`.
inline float Hump(float t, float attack, float release, float length) {
    if (t < 0 || t > length) return 0;
    // cos(pi u) through the table.
    if (t < attack) return 0.5f - 0.5f * Sin(0.5f * t / attack + 0.25f);
    if (t > length - release) return 0.5f - 0.5f * Sin(0.5f * (length - t) / release + 0.25f);
    return 1;
}

// One-pole low-pass; cheap smoothing.
struct OnePole {
    float a = 0, z = 0;
    void SetCutoff(float hz) { a = 1.0f - std::exp(-kTwoPi * hz / kRate); }
    float Process(float x) { return z += a * (x - z); }
};

// Second-order filter (the usual cookbook forms).
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void LowPass(float hz, float q);
    void HighPass(float hz, float q);
    void BandPass(float hz, float q);  // 0 dB peak
    float Process(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Finishing.
void Normalize(std::vector<float>& s, float peak);
void FadeEdges(std::vector<float>& s, float fadeIn, float fadeOut);
// Rounds off peaks: scales the peak to 1, then tanh with the given drive (1 gentle, 3 hard).
void SoftClip(std::vector<float>& s, float drive);
// Runs a filter over a looping buffer so its state wraps: the result repeats without a seam.
template <class Filter>
void FilterLoop(std::vector<float>& s, Filter& f) {
    for (float x : s) f.Process(x);
    for (float& x : s) x = f.Process(x);
}
// Adds `src` into `dst` at `offset`, wrapping past the end (loops) or dropping it (one-shots).
void MixInto(std::vector<float>& dst, const std::vector<float>& src, long offset, float gain, bool wrap);

float Peak(const std::vector<float>& s);
float Rms(const std::vector<float>& s);

}  // namespace bx::synth
