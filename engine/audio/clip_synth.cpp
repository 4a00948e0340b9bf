/*
 * Computes the game's sounds as mono sample vectors from a seed. GameClipRecipes pairs each set
 * name with its generator, and callers run the generators through that table. One-shots mix noise,
 * oscillators and decaying partials under envelopes and end in FinishOneShot; loops are built so
 * that their end runs on into their start, and finish with Normalize alone. Randomness comes from
 * a Noise object local to each call, which lets generators run side by side. The order of draws is
 * part of the sound: adding or moving one changes what a given seed produces.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/synth.h"

namespace bx::synth {

namespace {

float Smoothstep(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

// A pitched voice through three formant band-passes; pitch, formants and loudness are functions
// of time. Formant filters are retuned every 64 samples, which is plenty for moving vowels.
template <class Pitch, class Formants, class Amp>
std::vector<float> Voice(Noise& n, float length, Pitch pitch, Formants formants, Amp amp, float breath) {
    std::vector<float> s(size_t(Samples(length)));
    SawOsc glottis;
    OnePole tilt;
    tilt.SetCutoff(2500);
    OnePole jitter;
    jitter.SetCutoff(8);
    std::array<Biquad, 3> f;
    Biquad air;
    air.BandPass(2800, 0.9f);
    const std::array<float, 3> gains{1.0f, 0.7f, 0.3f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        // Runs at i = 0 too, so the formant filters are tuned before their first sample. Dividing
        // the centre by a fixed bandwidth gives the Q: 1000 Hz over 200 Hz is 5, and the band
        // stays 200 Hz wide as the formant moves.
        if (i % 64 == 0) {
            std::array<float, 3> fr = formants(t);
            const std::array<float, 3> bw{200, 260, 340};
            for (int k = 0; k < 3; ++k) f[k].BandPass(fr[k], fr[k] / bw[k]);
        }
        // White noise through the 8 Hz filter becomes a slow drift that unsteadies the pitch
        // slightly. The breath below uses a separate draw, so each sample takes two values from n.
        float hz = pitch(t) * (1 + 0.02f * jitter.Process(n.White()));
        // tanh rounds the source off and holds it between -1 and 1 before it reaches the resonant
        // filters.
        float src = std::tanh(1.5f * tilt.Process(glottis.Next(hz)));
        float w = n.White();
        float v = 0;
        for (int k = 0; k < 3; ++k) v += f[k].Process(src) * gains[k];
        s[i] = (v * 3 + air.Process(w) * breath) * amp(t);
    }
    return s;
}

// Karplus-Strong plucked string: a noise burst circulating in a damped delay line.
std::vector<float> Pluck(Noise& n, float hz, float length, float damping) {
    std::vector<float> s(size_t(Samples(length)));
    // The line length sets the pitch: 100 Hz needs 44100 / 100 = 441 samples. The floor of 2 keeps
    // a very high hz from giving an empty line, on which the modulo below would divide by zero.
    size_t delay = size_t(std::max(2.0f, std::round(kRate / hz)));
    std::vector<float> line(delay);
    OnePole soft;
    soft.SetCutoff(3000);
    for (float& x : line) x = soft.Process(n.White());
    size_t at = 0;
    float prev = 0;
    for (float& out : s) {
        float cur = line[at];
        out = cur;
        // Averaging neighbours takes more from high partials than from low ones, so the string
        // grows duller as it rings, while damping shrinks everything on each pass. The average
        // also adds half a sample to the period. prev must take the value read, not the one
        // written back.
        line[at] = damping * 0.5f * (cur + prev);
        prev = cur;
        at = (at + 1) % delay;
    }
    return s;
}

// Sum of decaying sine partials: struck metal, wood, glass.
struct Partial {
    // ratio multiplies the base frequency; tau is the time in seconds in which the partial falls
    // to 1/e.
    float ratio, amp, tau;
};
// Adds to what s already holds, so strikes can be layered. Each partial stops once its envelope
// falls to 1e-5, which spares the short high ones a full-length run. A negative start counts as
// zero, and one past the end adds nothing. count must not exceed the entries in p.
void AddModes(std::vector<float>& s, float start, float hz, const Partial* p, int count, float gain) {
    size_t from = size_t(std::max(0, Samples(start)));
    for (int k = 0; k < count; ++k) {
        float step = hz * p[k].ratio / kRate, phase = 0;
        // decay is a factor per sample: for a tau of 0.05 s it is exp(-1 / 2205), about 0.99955,
        // and 2205 such steps bring the envelope to 1/e.
        float env = p[k].amp * gain, decay = std::exp(-1.0f / (p[k].tau * kRate));
        float attack = 0;
        for (size_t i = from; i < s.size() && env > 1e-5f; ++i) {
            attack = std::min(1.0f, attack + 1.0f / 40.0f);  // ~1 ms: a strike, not a click
            s[i] += SinUnit(phase) * env * attack;
            Step(phase, step);
            env *= decay;
        }
    }
}

// Repeats one period across the whole loop (cheap additive synthesis).
void TilePeriod(std::vector<float>& s, const std::vector<float>& period, float gain) {
    // A seamless join needs s.size() to be a multiple of the period length, as 44100 is of 2940.
    // The period must not be empty.
    for (size_t i = 0; i < s.size(); ++i) s[i] += period[i % period.size()] * gain;
}

// One period of a harmonic tone with the given partial amplitudes and phases.
std::vector<float> Period(size_t samples, const std::vector<float>& amps, const std::vector<float>& phases) {
    // Index k holds harmonic k + 1, which runs k + 1 whole cycles over the period and so meets
    // itself at the join. Phases are in turns, not radians, and there must be one for each
    // amplitude.
    std::vector<float> p(samples);
    for (size_t k = 0; k < amps.size(); ++k) {
        if (amps[k] == 0) continue;
        for (size_t i = 0; i < samples; ++i)
            p[i] += amps[k] * Sin(float(k + 1) * float(i) / float(samples) + phases[k]);
    }
    return p;
}

// The peak is set before the edges are faded, so a loudest sample that lies inside a fade ends
// below peak.
void FinishOneShot(std::vector<float>& s, float peak, float fadeOut) {
    Normalize(s, peak);
    FadeEdges(s, 0.0005f, fadeOut);
}

}  // namespace

std::vector<float> BodyHit(uint32_t seed) {
    Noise n(seed);
    float length = n.Range(0.2f, 0.26f);
    float f0 = n.Range(120, 160), f1 = n.Range(48, 62), sweep = n.Range(0.03f, 0.05f);
    float tauThump = n.Range(0.05f, 0.075f), tauSlap = n.Range(0.012f, 0.022f), slapGain = n.Range(1.5f, 2.5f);
    Biquad slapFilter, bodyFilter;
    slapFilter.LowPass(n.Range(900, 1600), 0.7f);
    bodyFilter.BandPass(n.Range(220, 380), 1.2f);
    Osc thump;
    std::vector<float> s(size_t(Samples(length)));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White();
        // The pitch drops from f0 towards f1: with 140 Hz, 55 Hz and a sweep of 0.04 s it starts
        // at 140 and is near 86 after 0.04 s.
        float hz = f1 + (f0 - f1) * std::exp(-t / sweep);
        s[i] = thump.Next(hz) * AttackDecay(t, 0.002f, tauThump) +
               slapFilter.Process(w) * AttackDecay(t, 0.001f, tauSlap) * slapGain +
               bodyFilter.Process(w) * AttackDecay(t, 0.003f, 0.04f) * 4.0f;
    }
    Biquad dull;  // a body is soft: no hiss on top of the thud
    dull.LowPass(3500, 0.7f);
    for (float& x : s) x = dull.Process(x);
    // Clipping changes the balance between the peak and the body of the hit. The level it leaves
    // does not matter, since FinishOneShot sets the peak afterwards.
    SoftClip(s, 1.6f);
    FinishOneShot(s, 0.9f, 0.03f);
    return s;
}

std::vector<float> BoneCrack(uint32_t seed) {
    Noise n(seed);
    struct Click {
        float t, amp, tau;
    };
    std::vector<Click> clicks;
    float t0 = 0.002f;
    int count = n.Int(3, 7);
    for (int k = 0; k < count; ++k) {
        // Before the random spread, each click has 0.7 of the strength of the last. Braces
        // evaluate from left to right, so the two draws come in a fixed order; as plain function
        // arguments their order would be unspecified.
        clicks.push_back({t0, n.Range(0.5f, 1.0f) * std::pow(0.7f, float(k)), n.Range(0.003f, 0.006f)});
        // Even seven clicks at the widest gap would put the last at 2 + 6 x 14 = 86 ms, well
        // within the 200 ms clip.
        t0 += n.Range(0.004f, 0.014f);
    }
    Biquad hp, snap, lp;
    hp.HighPass(1800, 0.7f);
    snap.BandPass(n.Range(2200, 3400), 6);
    lp.LowPass(7000, 0.7f);
    Osc thunk;
    float thunkHz = n.Range(160, 220);
    std::vector<float> s(size_t(Samples(0.2f)));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White();
        float sharp = 0, ring = 0;
        for (const Click& c : clicks) {
            // Before a click's moment the envelopes are given a negative time and have to return
            // zero there, or later clicks would be heard from the start.
            sharp += c.amp * AttackDecay(t - c.t, 0.0003f, c.tau);
            ring += c.amp * Decay(t - c.t, 0.012f);
        }
        float x = hp.Process(w) * sharp + snap.Process(w) * ring * 3.0f +
                  thunk.Next(thunkHz) * AttackDecay(t, 0.002f, 0.025f) * 0.35f;
        s[i] = lp.Process(x);
    }
    SoftClip(s, 1.3f);
    FinishOneShot(s, 0.85f, 0.03f);
    return s;
}

std::vector<float> Scream(uint32_t seed) {
    Noise n(seed);
    float length = n.Range(1.25f, 1.6f);
    float base = n.Range(430, 520), top = base * n.Range(1.35f, 1.55f), rate = n.Range(5.2f, 6.2f);
    bool toE = n.Unit() < 0.5f;  // some variants drift from "ah" towards "eh"
    auto pitch = [=](float t) {
        // Both branches give top at 0.12 s, so the pitch has no jump. With base 480 and top 696 it
        // climbs from 384 Hz to 696, then sinks to about 442 at the end. The test on t also keeps
        // pow from a negative base, which would give NaN.
        float f = t < 0.12f ? base * 0.8f + (top - base * 0.8f) * Smoothstep(t / 0.12f)
                            : top + (base * 0.92f - top) * std::pow((t - 0.12f) / (length - 0.12f), 1.3f);
        // The vibrato deepens over the first 0.4 s to 2.5 per cent either way, so the attack
        // itself stays steady.
        float depth = 0.025f * Smoothstep(t / 0.4f);
        return f * (1 + depth * Sin(rate * t));
    };
    auto formants = [=](float t) {
        // When toE is false u stays 0 and the formants hold still. Otherwise the first falls from
        // 1000 to 750 Hz while the second rises from 1350 to 1800.
        float u = toE ? Smoothstep(t / length) : 0.0f;
        return std::array<float, 3>{1000 - 250 * u, 1350 + 450 * u, 2800};
    };
    auto amp = [=](float t) { return Hump(t, 0.07f, 0.35f, length) * (0.85f + 0.15f * Smoothstep(t / 0.3f)); };
    std::vector<float> s = Voice(n, length, pitch, formants, amp, 0.6f);
    FinishOneShot(s, 0.8f, 0.05f);
    return s;
}

// Uses the same Voice as Scream, but shorter and lower: the pitch falls by 35 per cent, say from
// 270 to 175.5 Hz, while the first two formants sink by 300 Hz each.
std::vector<float> Ouch(uint32_t seed) {
    Noise n(seed);
    float length = n.Range(0.32f, 0.42f), start = n.Range(240, 300);
    auto pitch = [=](float t) { return start * (1 - 0.35f * Smoothstep(t / length)); };
    auto formants = [=](float t) {
        float u = Smoothstep(t / length);
        return std::array<float, 3>{750 - 300 * u, 1150 - 300 * u, 2600};
    };
    auto amp = [=](float t) { return Hump(t, 0.02f, 0.15f, length); };
    std::vector<float> s = Voice(n, length, pitch, formants, amp, 0.4f);
    FinishOneShot(s, 0.75f, 0.03f);
    return s;
}

// Every periodic part below repeats a whole number of times in the loop (integer hertz over
// one second, or a period that divides it), and noise is filtered around the loop, so the clip
// repeats without a seam.
std::vector<float> EngineLoop(uint32_t seed) {
    Noise n(seed);
    const size_t len = size_t(kAudioSampleRate);  // 1 s
    std::vector<float> s(len);
    // Harmonics of 15 Hz: the even ones are the 30 Hz firing rate and its orders, the odd
    // half-orders give the uneven lope of a real engine.
    const size_t harmonics = 48;
    std::vector<float> amps(harmonics), phases(harmonics);
    for (size_t k = 0; k < harmonics; ++k) {
        float hz = 15.0f * float(k + 1);
        // The amplitudes are a slope falling with frequency plus a bump around 180 Hz. At 180 Hz,
        // the 12th harmonic, that makes 0.30 + 0.80 = 1.10, against about 0.79 at 30 Hz.
        float a = 1.0f / (1.0f + std::pow(float(k + 1) / 6.0f, 1.2f));
        a += 0.8f * std::exp(-std::pow((hz - 180.0f) / 60.0f, 2.0f));
        if ((k + 1) % 2 == 1) a *= n.Range(0.15f, 0.35f);
        amps[k] = a;
        phases[k] = n.Unit();
    }
    // One 15 Hz period is 44100 / 15 = 2940 samples and fits exactly 15 times.
    TilePeriod(s, Period(len / 15, amps, phases), 1.0f);
    // Combustion noise pulsing at the firing rate.
    std::vector<float> pulses(len);
    for (float& x : pulses) x = n.White();
    Biquad bp;
    bp.BandPass(400, 0.8f);
    // Filtering once from rest would leave the start unlike the end, and the join could click.
    FilterLoop(pulses, bp);
    const size_t cycle = len / 30;
    for (size_t i = 0; i < len; ++i) {
        // Each firing swells quickly and dies away; the loop point falls between two firings.
        float phase = float((i + cycle / 2) % cycle) / float(cycle);
        float t = float(i) / kRate;
        // Over a cycle of 1470 samples this starts at 0, is about 0.65 a tenth of the way in and
        // has sunk to 0.018 by the end, so the restart is a tiny step. At the loop point phase is
        // 0.5, far from that restart.
        float firing = (1 - std::exp(-phase / 0.03f)) * std::exp(-phase / 0.25f);
        s[i] = (s[i] + pulses[i] * 8.0f * firing) * (1 + 0.06f * Sin(3 * t));
    }
    OnePole lp;
    lp.SetCutoff(2500);
    FilterLoop(s, lp);
    // There are no edge fades on a loop: they would dip the level at each repeat.
    Normalize(s, 0.7f);
    return s;
}

// One period of a motor hum: `harmonics` partials falling off as 1 / k^rolloff, random phases.
static std::vector<float> MotorPeriod(Noise& n, size_t samples, size_t harmonics, float rolloff) {
    std::vector<float> amps(harmonics), phases(harmonics);
    for (size_t k = 0; k < harmonics; ++k) {
        // A higher rolloff sounds duller: the second partial has 0.41 of the first one's amplitude
        // at 1.3, and 0.47 at 1.1.
        amps[k] = 1.0f / std::pow(float(k + 1), rolloff);
        // Random phases keep the partials from peaking together, which would turn the hum into
        // sharp pulses.
        phases[k] = n.Unit();
    }
    return Period(samples, amps, phases);
}

// Mixes a motor hum, two whine tones and band-passed air noise under a slow 6 Hz wobble. Tones and
// wobble run at whole hertz, so each completes whole cycles in the one-second loop; a rate such as
// 6.5 would break the join.
std::vector<float> SawIdle(uint32_t seed) {
    Noise n(seed);
    const size_t len = size_t(kAudioSampleRate);
    std::vector<float> s(len);
    TilePeriod(s, MotorPeriod(n, len / 100, 40, 1.3f), 1.0f);  // 100 Hz motor
    std::vector<float> air(len);
    for (float& x : air) x = n.White();
    Biquad bp;
    bp.BandPass(3000, 0.7f);
    FilterLoop(air, bp);
    for (size_t i = 0; i < len; ++i) {
        float t = float(i) / kRate;
        float whine = 0.12f * Sin(1200 * t) + 0.04f * Sin(2400 * t);
        s[i] = (s[i] + whine + air[i] * 0.8f) * (1 + 0.08f * Sin(6 * t));
    }
    OnePole lp;
    lp.SetCutoff(6000);
    FilterLoop(s, lp);
    Normalize(s, 0.45f);
    return s;
}

std::vector<float> SawCut(uint32_t seed) {
    Noise n(seed);
    const size_t len = size_t(kAudioSampleRate);
    std::vector<float> s(len);
    // At 90 Hz a period is 490 samples and tiles the loop exactly. A frequency that does not
    // divide 44100 would leave a cut-off period at the end.
    TilePeriod(s, MotorPeriod(n, len / 90, 30, 1.1f), 0.6f);  // the motor drops to 90 Hz under load
    std::vector<float> grind(len), hiss(len);
    for (size_t i = 0; i < len; ++i) {
        // Both layers start from the same noise but need separate buffers, because FilterLoop
        // works in place.
        float w = n.White();
        grind[i] = w;
        hiss[i] = w;
    }
    Biquad g, h;
    g.BandPass(2200, 1.2f);
    h.BandPass(4500, 2.0f);
    FilterLoop(grind, g);
    FilterLoop(hiss, h);
    // Chatter of the teeth at 45 Hz with an uneven bite per cycle, blended smoothly between
    // cycles and wrapped around the loop.
    const int cycles = 45;
    std::array<float, 45> bite{};
    for (float& b : bite) b = n.Range(0.5f, 1.0f);
    // This is 980 samples. Since 45 divides 44100, c below runs from 0 to 44, and the last cycle
    // blends towards bite[0], the value the loop starts with.
    const size_t cycle = len / cycles;
    for (size_t i = 0; i < len; ++i) {
        size_t c = i / cycle;
        float u = float(i % cycle) / float(cycle);
        float a = bite[c % cycles], b = bite[(c + 1) % cycles];
        // Sin counts in turns, so the quarter-turn offset makes the weight a raised cosine: 0 at u
        // = 0, 0.5 midway and 1 at u = 1. depth thus passes from a to b without a kink.
        float depth = a + (b - a) * (0.5f - 0.5f * Sin(0.5f * u + 0.25f));
        // Within each cycle the level swells from 0.4 of depth to the full depth at the middle and
        // back again.
        float chatter = depth * (0.4f + 0.6f * (0.5f - 0.5f * Sin(u + 0.25f)));
        float t = float(i) / kRate;
        float whine = 0.25f * Sin(1800 * t) + 0.1f * Sin(3600 * t);
        s[i] += whine + (grind[i] * 3.0f + hiss[i] * 0.8f) * chatter;
    }
    // Clipping adds harmonics, so the low-pass has to come after it to tame them.
    SoftClip(s, 1.2f);
    Biquad lp;
    lp.LowPass(5000, 0.7f);
    FilterLoop(s, lp);
    Normalize(s, 0.75f);
    return s;
}

std::vector<float> Explosion(uint32_t seed) {
    Noise n(seed);
    float length = n.Range(1.6f, 2.0f), tauBoom = n.Range(0.35f, 0.5f);
    Biquad crackHp, boom, rumble;
    crackHp.HighPass(300, 0.7f);
    rumble.LowPass(120, 0.7f);
    Osc sub;
    std::vector<float> s(size_t(Samples(length)));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White();
        // The noise band closes as the blast ages: the cutoff is 2650 Hz at first, about 1070 at
        // 0.12 s, and heads for 150. Retuning every 32 samples, starting with the first, spares
        // the cost of doing it for each one.
        if (i % 32 == 0) boom.LowPass(150 + 2500 * std::exp(-t / 0.12f), 0.8f);
        // One noise sample feeds crack, boom and rumble, and their envelopes set them apart in
        // time, from 6 ms for the crack to 0.7 s for the rumble. Beneath them a sine falls from 68
        // towards 28 Hz.
        s[i] = crackHp.Process(w) * Decay(t, 0.006f) * 0.8f + boom.Process(w) * AttackDecay(t, 0.004f, tauBoom) * 3.0f +
               sub.Next(28 + 40 * std::exp(-t / 0.15f)) * AttackDecay(t, 0.006f, 0.3f) * 0.9f +
               rumble.Process(w) * AttackDecay(t, 0.05f, 0.7f) * 4.0f;
    }
    SoftClip(s, 2.0f);
    FinishOneShot(s, 0.95f, 0.35f);
    return s;
}

std::vector<float> ArrowShoot(uint32_t seed) {
    Noise n(seed);
    const float length = 0.45f;
    // Pluck draws one value per sample of its delay line, so the pitch chosen here also decides
    // which values the later draws receive.
    std::vector<float> s = Pluck(n, n.Range(95, 130), length, 0.996f);
    Biquad whoosh;
    float peakHz = n.Range(1800, 2600);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        // The band rises from 600 Hz to peakHz at 0.175 s and is back at 600 by 0.35 s. Without
        // the clamp the sine would then turn negative and pull the centre below 600.
        if (i % 32 == 0) whoosh.BandPass(600 + (peakHz - 600) * Sin(0.5f * std::clamp(t / 0.35f, 0.0f, 1.0f)), 1.5f);
        s[i] = s[i] * 0.6f * Decay(t, 0.12f) + whoosh.Process(n.White()) * Hump(t, 0.06f, 0.25f, 0.38f) * 3.0f;
    }
    FinishOneShot(s, 0.7f, 0.05f);
    return s;
}

std::vector<float> ArrowHit(uint32_t seed) {
    Noise n(seed);
    std::vector<float> s(size_t(Samples(0.32f)));
    Biquad click, thud;
    click.HighPass(2000, 0.7f);
    thud.LowPass(800, 0.7f);
    Osc shaft;
    float shaftHz = n.Range(70, 95);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White();
        s[i] = click.Process(w) * Decay(t, 0.002f) * 0.8f + thud.Process(w) * AttackDecay(t, 0.001f, 0.015f) * 2.0f +
               shaft.Next(shaftHz) * AttackDecay(t, 0.004f, 0.12f) * 0.35f;
    }
    // Uneven ratios sound like a knock rather than a note: on 200 Hz they give 200, 480 and 1020
    // Hz, with the highest dying fastest. The count passed to AddModes has to match the table.
    const Partial wood[] = {{1.0f, 1.0f, 0.05f}, {2.4f, 0.6f, 0.03f}, {5.1f, 0.3f, 0.012f}};
    AddModes(s, 0, n.Range(180, 260), wood, 3, 0.8f);
    FinishOneShot(s, 0.8f, 0.05f);
    return s;
}

// The seed is ignored because nothing here is random, so further variants would be identical.
std::vector<float> Coin(uint32_t) {
    std::vector<float> s(size_t(Samples(0.65f)));
    const Partial first[] = {{1.0f, 1.0f, 0.05f}, {2.0f, 0.25f, 0.03f}, {3.0f, 0.08f, 0.02f}};
    const Partial second[] = {{1.0f, 1.0f, 0.22f}, {2.0f, 0.3f, 0.12f}, {3.0f, 0.1f, 0.07f}, {4.2f, 0.05f, 0.04f}};
    AddModes(s, 0.0f, 987.77f, first, 3, 0.8f);     // B5
    // After 75 ms the first note's fundamental is still at about 0.22 of its peak, so the two
    // notes overlap.
    AddModes(s, 0.075f, 1318.51f, second, 4, 1.0f);  // E6
    FinishOneShot(s, 0.6f, 0.08f);
    return s;
}

std::vector<float> Bumper(uint32_t seed) {
    Noise n(seed);
    float base = n.Range(170, 230), wobble = n.Range(14, 18);
    Biquad thudNoise;
    thudNoise.LowPass(400, 0.7f);
    Osc tone, over, thud;
    std::vector<float> s(size_t(Samples(0.5f)));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        // The pitch starts 60 per cent high and settles: with base 200 it begins at 320 Hz. On top
        // lies a vibrato of at most 6 per cent that dies away with a 0.15 s time constant. The
        // overtone below takes twice this same hz, so it stays an octave above throughout.
        float hz = base * (1 + 0.6f * std::exp(-t / 0.04f)) * (1 + 0.06f * std::exp(-t / 0.15f) * Sin(wobble * t));
        s[i] = tone.Next(hz) * AttackDecay(t, 0.002f, 0.16f) + over.Next(hz * 2) * AttackDecay(t, 0.002f, 0.08f) * 0.25f +
               thud.Next(70) * AttackDecay(t, 0.002f, 0.03f) * 0.6f +
               thudNoise.Process(n.White()) * Decay(t, 0.01f) * 1.5f;
    }
    FinishOneShot(s, 0.75f, 0.06f);
    return s;
}

std::vector<float> Brick(uint32_t seed) {
    Noise n(seed);
    struct Knock {
        float t, amp;
    };
    std::vector<Knock> knocks;
    float t0 = 0.001f;
    int count = n.Int(2, 4);
    for (int k = 0; k < count; ++k) {
        // Rebounds weaken by a factor of 0.45 each, before the random spread, and follow 20 to 60
        // ms apart.
        knocks.push_back({t0, n.Range(0.7f, 1.0f) * std::pow(0.45f, float(k))});
        t0 += n.Range(0.02f, 0.06f);
    }
    Biquad body, low, lp;
    body.BandPass(n.Range(700, 1300), 4);
    low.LowPass(300, 0.7f);
    lp.LowPass(5000, 0.7f);
    std::vector<float> s(size_t(Samples(0.28f)));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White(), env = 0;
        for (const Knock& k : knocks) env += k.amp * AttackDecay(t - k.t, 0.0005f, 0.012f);
        s[i] = lp.Process(body.Process(w) * env * 6.0f + low.Process(w) * env * 2.0f);
    }
    const Partial stone[] = {{1.0f, 1.0f, 0.025f}, {1.7f, 0.5f, 0.015f}};
    float modeHz = n.Range(500, 900);
    // The ringing modes reuse the times and strengths of the noise knocks, so both layers strike
    // together. Each rebound rings a little higher: from 700 Hz the next are 770 and 840.
    for (size_t k = 0; k < knocks.size(); ++k)
        AddModes(s, knocks[k].t, modeHz * (1 + 0.1f * float(k)), stone, 2, knocks[k].amp * 0.5f);
    FinishOneShot(s, 0.75f, 0.04f);
    return s;
}

std::vector<float> Firework(uint32_t seed) {
    Noise n(seed);
    float length = n.Range(1.3f, 1.7f);
    std::vector<float> s(size_t(Samples(length)));
    // The crackle: a sparse rain of tiny clicks thinning out after the burst.
    std::vector<float> crackle(s.size());
    for (float t = 0.12f; t < length - 0.15f;) {
        float since = t - 0.12f;
        float rate = 120.0f * std::exp(-since / 0.5f) + 4.0f;
        // A random gap with a mean of 1 / rate: about 8 ms at first, when rate is 124, and about
        // 21 ms half a second later, when it is 48. Taking 1 - Unit() keeps zero out of the
        // logarithm as long as Unit stays below 1.
        t += -std::log(1.0f - n.Unit()) / rate;
        float amp = n.Range(0.2f, 1.0f) * std::exp(-since / 0.6f);
        size_t at = size_t(Samples(t));
        // t has already moved on, so a click may land close to the end or beyond it; the second
        // test keeps the writes inside the buffer. Clicks that overlap add up.
        for (size_t j = 0; j < 150 && at + j < crackle.size(); ++j) crackle[at + j] += amp * std::exp(-float(j) / 53.0f);
    }
    Biquad popNoise, tail, sparkle;
    popNoise.LowPass(2000, 0.7f);
    tail.LowPass(300, 0.7f);
    sparkle.HighPass(3000, 0.7f);
    Osc pop;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White();
        // crackle is not mixed in as a signal: it sets the level of the high-passed noise, so each
        // click becomes a short spark of hiss. The tail gets a shifted time and comes in 0.05 s
        // after the pop.
        s[i] = pop.Next(55 + 55 * std::exp(-t / 0.03f)) * AttackDecay(t, 0.002f, 0.05f) +
               popNoise.Process(w) * AttackDecay(t, 0.001f, 0.02f) * 2.0f +
               tail.Process(w) * AttackDecay(t - 0.05f, 0.02f, 0.35f) * 1.5f + sparkle.Process(w) * crackle[i] * 2.5f;
    }
    FinishOneShot(s, 0.7f, 0.2f);
    return s;
}

namespace {
// Shared by Crash and VehicleHit: a main hit at time zero, then weaker rattles, each 80 to 140 ms
// after the one before. The clang noise and the ringing partials both follow the list of hits,
// while the low thud marks just the first. tauScale lengthens or shortens the ring without moving
// its pitch.
std::vector<float> MetalImpacts(Noise& n, float length, float hzLo, float hzHi, float tauScale, int rattles) {
    std::vector<float> s(size_t(Samples(length)));
    struct Hit {
        float t, amp;
    };
    std::vector<Hit> hits{{0.0f, 1.0f}};
    float t0 = 0;
    for (int k = 0; k < rattles; ++k) {
        t0 += n.Range(0.08f, 0.14f);
        hits.push_back({t0, n.Range(0.25f, 0.4f) / float(k + 1)});
    }
    Biquad clang, thud;
    clang.BandPass(n.Range(1200, 1800), 0.9f);
    thud.LowPass(200, 0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate, w = n.White(), env = 0;
        for (const Hit& h : hits) env += h.amp * AttackDecay(t - h.t, 0.0005f, 0.03f);
        s[i] = clang.Process(w) * env * 5.0f + thud.Process(w) * AttackDecay(t, 0.001f, 0.04f) * 4.0f;
    }
    float hz = n.Range(hzLo, hzHi);
    const Partial metal[] = {{1.0f, 1.0f, 0.25f * tauScale},
                             {2.32f, 0.7f, 0.18f * tauScale},
                             {4.25f, 0.5f, 0.12f * tauScale},
                             {6.63f, 0.3f, 0.08f * tauScale},
                             {9.38f, 0.15f, 0.05f * tauScale}};
    // Each hit is retuned by up to a tenth either way, so a rattle does not ring as an exact copy
    // of the main hit.
    for (const Hit& h : hits) AddModes(s, h.t, hz * n.Range(0.9f, 1.1f), metal, 5, h.amp * 0.6f);
    return s;
}
}  // namespace

std::vector<float> Crash(uint32_t seed) {
    Noise n(seed);
    std::vector<float> s = MetalImpacts(n, 0.75f, 260, 420, 1.0f, 2);
    SoftClip(s, 1.5f);
    FinishOneShot(s, 0.8f, 0.1f);
    return s;
}

// With no rattles and a tauScale of 0.3 this is a single short knock: the longest partial falls to
// 1/e in 75 ms instead of 250.
std::vector<float> VehicleHit(uint32_t seed) {
    Noise n(seed);
    std::vector<float> s = MetalImpacts(n, 0.3f, 350, 600, 0.3f, 0);
    FinishOneShot(s, 0.7f, 0.05f);
    return s;
}

// Eight bars at 96 beats a minute in C major: soft triangle pads, a sine bass and a sine-ish
// melody. Notes are rendered into a circular buffer, so release tails that run past the end
// come back in at the start and the loop has no seam.
std::vector<float> MenuMusic(uint32_t seed) {
    Noise n(seed);
    const float beat = 60.0f / 96.0f, bar = 4 * beat;
    const int bars = 8;
    // A beat is 0.625 s and a bar 2.5 s, so the loop lasts 20 s, or 882000 samples.
    const long len = long(Samples(bar * bars));
    std::vector<float> pad(static_cast<size_t>(len)), rest(static_cast<size_t>(len));
    // Note 69 is 440 Hz and 12 steps down halve it, so 57 gives 220.
    auto midiHz = [](float m) { return 440.0f * std::pow(2.0f, (m - 69) / 12.0f); };

    struct Chord {
        int bass;
        std::array<int, 3> pad;
    };
    const std::array<Chord, bars> chords{{{48, {55, 60, 64}},    // C
                                          {45, {57, 60, 64}},    // Am
                                          {41, {57, 60, 65}},    // F
                                          {43, {55, 59, 62}},    // G
                                          {48, {55, 60, 64}},    // C
                                          {45, {57, 60, 64}},    // Am
                                          {38, {57, 62, 65}},    // Dm
                                          {43, {55, 59, 62}}}};  // G
    // One note into a circular bus: wave() (called once per sample, keeping its own phases)
    // x gain x smooth edges x an exponential decay (tau 0: none). The envelope is worked out
    // every 32 samples and interpolated between: the music is most of the start-up synthesis.
    auto note = [&](std::vector<float>& bus, float start, float length, float attack, float release, float tau,
                    float gain, auto wave) {
        constexpr long kBlock = 32;
        // The position wraps at len, not at the size of bus. A shorter bus, such as a pad voice,
        // therefore has to be long enough for the whole note.
        long j = long(Samples(start)) % len, count = long(Samples(length));
        auto envAt = [&](long i) {
            float t = float(i) / kRate;
            return gain * Hump(t, attack, release, length) * (tau > 0 ? std::exp(-t / tau) : 1.0f);
        };
        for (long b = 0; b < count; b += kBlock) {
            long n = std::min(kBlock, count - b);
            // e1 is the envelope at the first sample of the next block, so neighbouring blocks
            // meet without a step. The last block may be shorter, which dividing by n allows for.
            float e0 = envAt(b), e1 = envAt(b + n), de = (e1 - e0) / float(n);
            for (long i = 0; i < n; ++i) {
                bus[size_t(j)] += wave() * (e0 + de * float(i));
                if (++j == len) j = 0;
            }
        }
    };
    auto tri = [](float p) { return 1.0f - 4.0f * std::fabs(p - 0.5f); };  // branch-free
    // A chord's pad, rendered once and laid down wherever the chord comes back.
    const long padLength = long(Samples(bar + 0.5f));
    std::vector<std::vector<float>> padOf(static_cast<size_t>(bars));
    for (int b = 0; b < bars; ++b) {
        const Chord& c = chords[size_t(b)];
        float at = float(b) * bar;
        int first = b;
        // Finds the first bar with the same pad notes. Bar 4 matches bar 0 and reuses the voice
        // rendered there; in all, five pads serve the eight bars. The bass is not compared, since
        // it is played separately for each bar.
        for (int e = 0; e < b; ++e)
            if (chords[size_t(e)].pad == c.pad) {
                first = e;
                break;
            }
        std::vector<float>& voice = padOf[size_t(first)];
        if (first == b) {
            voice.assign(size_t(padLength), 0.0f);
            for (int m : c.pad) {
                float hz = midiHz(float(m)), detune = hz * 1.0035f;
                // Two triangles 0.35 per cent apart beat slowly, at about 0.9 Hz for middle C.
                // They start half a turn apart, so they cancel at first and then drift into step.
                note(voice, 0, bar + 0.5f, 0.4f, 0.8f, 0, 0.06f,
                     [tri, da = hz / kRate, db = detune / kRate, a = 0.0f, b = 0.5f]() mutable {
                         Step(a, da);
                         Step(b, db);
                         return tri(a) + tri(b);
                     });
            }
        }
        // A pad lasts 3 s in a bar of 2.5 s, so it overlaps the next chord by 0.5 s. The wrap
        // brings the last bar's overlap back in at the start.
        MixInto(pad, voice, long(Samples(at)), 1.0f, true);
        for (int k = 0; k < 2; ++k) {
            float hz = midiHz(float(c.bass)), length = 2 * beat;
            note(rest, at + float(k) * 2 * beat, length, 0.01f, 0.15f, 0.6f, 0.35f, [d = hz / kRate, a = 0.0f, b = 0.0f]() mutable {
                Step(a, d);
                Step(b, 2 * d);
                return SinUnit(a) + 0.3f * SinUnit(b);
            });
        }
    }
    // Melody: bar, beat, length in beats, pitch.
    struct Note {
        int bar;
        float beat, beats;
        int midi;
    };
    const Note melody[] = {
        {0, 0, 1.5f, 76}, {0, 1.5f, 0.5f, 74}, {0, 2, 1, 72},    {0, 3, 1, 67},                     // C
        {1, 0, 1.5f, 69}, {1, 1.5f, 0.5f, 72}, {1, 2, 2, 76},                                       // Am
        {2, 0, 1.5f, 77}, {2, 1.5f, 0.5f, 76}, {2, 2, 1, 74},    {2, 3, 1, 72},                     // F
        {3, 0, 2, 74},    {3, 2, 1, 71},       {3, 3, 1, 67},                                       // G
        {4, 0, 1.5f, 76}, {4, 1.5f, 0.5f, 74}, {4, 2, 1, 72},    {4, 3, 1, 79},                     // C
        {5, 0, 1.5f, 81}, {5, 1.5f, 0.5f, 79}, {5, 2, 2, 76},                                       // Am
        {6, 0, 1, 77},    {6, 1, 0.5f, 76},    {6, 1.5f, 0.5f, 74}, {6, 2, 1, 72}, {6, 3, 1, 69},  // Dm
        {7, 0, 2, 71},    {7, 2, 2, 74},                                                            // G
    };
    for (const Note& m : melody) {
        // The extra 0.3 s lets a note fade under the next one. The last note begins at about 18.75
        // s and lasts 1.55 s, so its tail passes the 20 s mark and wraps round.
        float hz = midiHz(float(m.midi)), length = m.beats * beat + 0.3f;
        // This is the one place where the seed alters the music.
        float start = float(m.bar) * bar + m.beat * beat + n.Range(0.0f, 0.008f);  // a little human timing
        note(rest, start, length, 0.015f, 0.25f, 0.9f, 0.22f, [d = hz / kRate, a = 0.0f, b = 0.0f, c = 0.0f]() mutable {
            Step(a, d);
            Step(b, 2 * d);
            Step(c, 3 * d);
            return SinUnit(a) + 0.15f * SinUnit(b) + 0.05f * SinUnit(c);
        });
    }
    OnePole soften;
    soften.SetCutoff(2500);
    // Just the pad is softened, before it joins the bass and melody, which keep their brightness.
    FilterLoop(pad, soften);
    for (size_t i = 0; i < rest.size(); ++i) rest[i] += pad[i];
    Normalize(rest, 0.5f);
    return rest;
}

// SynthesiseGameClips holds pointers to these entries while its tasks run, so the table has to
// outlive the call that returns it. A count above 1 makes a set of numbered clips, such as hit_0
// to hit_3, while a count of 1 gives a plain clip of that name. The flag ends up as the clip's
// loopable, so it belongs on generators whose end joins their start.
const std::vector<ClipRecipe>& GameClipRecipes() {
    static const std::vector<ClipRecipe> recipes{
        {"hit", 4, false, BodyHit},
        {"bone", 3, false, BoneCrack},
        {"scream", 2, false, Scream},
        {"ouch", 2, false, Ouch},
        {"engine", 1, true, EngineLoop},
        {"saw_idle", 1, true, SawIdle},
        {"saw_cut", 1, true, SawCut},
        {"explosion", 2, false, Explosion},
        {"arrow_shoot", 2, false, ArrowShoot},
        {"arrow_hit", 2, false, ArrowHit},
        {"coin", 1, false, Coin},
        {"bumper", 2, false, Bumper},
        {"brick", 3, false, Brick},
        {"firework", 3, false, Firework},
        {"crash", 3, false, Crash},
        {"vehicle_hit", 3, false, VehicleHit},
        {"menu_music", 1, true, MenuMusic},
    };
    return recipes;
}

}  // namespace bx::synth
