/*
 * Builds the sine table, generates the band-limited sawtooth, computes filter coefficients, and
 * measures and finishes whole sample buffers. Oscillators and filters carry state between samples,
 * so they must be fed in order; the buffer functions keep nothing between calls. Peak drives
 * Normalize, which SoftClip runs first to fix its input level.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>

namespace bx::synth {

namespace {

// Correction for the saw's jump, nonzero only within one step of the wrap. At t = 0 it is -1, so
// SawOsc outputs -1 - (-1) = 0, the middle of the jump.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

// The extra last entry lets SinUnit interpolate towards i + 1 without wrapping.
std::array<float, kSineTableSize + 1> MakeSineTable() {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[size_t(i)] = float(std::sin(2.0 * 3.14159265358979323846 * i / kSineTableSize));
    return t;
}

float SawOsc::Next(float hz) {
    // The floor keeps PolyBlep from dividing by zero; the 0.5 ceiling keeps its two correction
    // zones from overlapping.
    float dt = std::clamp(hz / kRate, 1e-6f, 0.5f);
    float v = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return v;
}

// Dividing by a0 here spares Process the work. The sample history is untouched, so the cutoff can
// move mid-signal; q must not be 0.
void Biquad::LowPass(float hz, float q) {
    float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    b0 = (1 - c) / 2 / a0;
    b1 = (1 - c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

void Biquad::HighPass(float hz, float q) {
    float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    b0 = (1 + c) / 2 / a0;
    b1 = -(1 + c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

void Biquad::BandPass(float hz, float q) {
    float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    b0 = alpha / a0;
    b1 = 0;
    b2 = -alpha / a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

float Rms(const std::vector<float>& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return float(std::sqrt(sum / double(s.size())));
}

void Normalize(std::vector<float>& s, float peak) {
    float p = Peak(s);
    // Near-silence stays as it is, avoiding a huge gain or a division by zero.
    if (p <= 1e-9f) return;
    float g = peak / p;
    for (float& x : s) x *= g;
}

void FadeEdges(std::vector<float>& s, float fadeIn, float fadeOut) {
    const size_t n = s.size();
    // At least one sample, so the ramp never divides by zero and the edge sample becomes 0.
    size_t in = std::min(n, size_t(std::max(1, Samples(fadeIn))));
    size_t out = std::min(n, size_t(std::max(1, Samples(fadeOut))));
    // Raised-cosine ramps reaching exactly 0 at both ends.
    for (size_t i = 0; i < in; ++i) s[i] *= 0.5f - 0.5f * std::cos(kTwoPi * 0.5f * float(i) / float(in));
    for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= 0.5f - 0.5f * std::cos(kTwoPi * 0.5f * float(i) / float(out));
}

void SoftClip(std::vector<float>& s, float drive) {
    Normalize(s, 1.0f);  // so that `drive` means the same whatever the mix level
    // Scales a peak of 1 back to 1 after tanh; `drive` must not be 0.
    float norm = 1.0f / std::tanh(drive);
    for (float& x : s) x = std::tanh(x * drive) * norm;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, long offset, float gain, bool wrap) {
    const long n = long(dst.size());
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = offset + long(i);
        if (wrap) {
            j %= n;
            // % keeps the sign in C++: with n = 100, -130 gives -30, then 70.
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[size_t(j)] += src[i] * gain;
    }
}

}  // namespace bx::synth
