// The synthesised clip set: complete, deterministic, in range, and free of clicks at the edges
// and at loop seams. Plus the WAV writer used to listen to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/clip_library.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav_writer.h"

namespace bx::test {
namespace {

// Synthesised once, on first use, with seed 1, and then shared by the tests of this program. It is
// const so that no test can change what another one sees.
const ClipLibrary& GameClips() {
    static const ClipLibrary library = [] {
        ClipLibrary l;
        SynthesiseGameClips(l, 1);
        return l;
    }();
    return library;
}

// The largest step between neighbouring samples that ordinary content makes (99th percentile).
float TypicalStep(const std::vector<float>& s) {
    // Steps are absolute differences, so rises and falls count alike. The clip needs at least two
    // samples, or there is no step to pick from.
    std::vector<float> d;
    for (size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 1]));
    // Only the element at the 99 % position has to be in its sorted place, so a full sort is not
    // needed: of 1000 steps it is index 990. Taking this instead of the maximum keeps a few sharp
    // clicks from raising the very limit they are measured against.
    std::nth_element(d.begin(), d.begin() + long(d.size() * 99 / 100), d.end());
    return d[d.size() * 99 / 100];
}

TEST(ClipSynth, TheGameSetHasEverySoundWithVariantsForRandomSets) {
    const ClipLibrary& lib = GameClips();
    struct Want {
        const char* name;
        size_t minVariants;
        bool loop;
    };
    const Want wants[] = {
        {"hit", 3, false},         {"bone", 3, false},        {"scream", 2, false},     {"ouch", 2, false},
        {"engine", 1, true},       {"saw_idle", 1, true},     {"saw_cut", 1, true},     {"explosion", 2, false},
        {"arrow_shoot", 2, false}, {"arrow_hit", 2, false},   {"coin", 1, false},       {"bumper", 2, false},
        {"brick", 3, false},       {"firework", 3, false},    {"crash", 3, false},      {"vehicle_hit", 3, false},
        {"menu_music", 1, true},
    };
    // Each name is looked up both ways: as a set, which must hold enough variants, and as a single
    // clip. The loop flag must agree across the whole set.
    for (const Want& w : wants) {
        auto set = lib.Set(w.name);
        EXPECT_GE(set.size(), w.minVariants) << w.name;
        ASSERT_NE(lib.Find(w.name), nullptr) << w.name;
        for (const AudioClip* c : set) EXPECT_EQ(c->loopable, w.loop) << c->name;
    }
    // Variants of a set differ.
    auto hits = lib.Set("hit");
    EXPECT_NE(hits[0]->samples, hits[1]->samples);
    // The bare set name finds the first variant, and a suffix counting from 0 picks the others.
    EXPECT_EQ(lib.Find("hit"), hits[0]);
    EXPECT_EQ(lib.Find("hit_1"), hits[1]);
    EXPECT_TRUE(lib.Set("no_such_set").empty());
}

TEST(ClipSynth, EveryClipIsAudibleInRangeAndClickFree) {
    const ClipLibrary& lib = GameClips();
    for (const std::string& name : lib.ClipNames()) {
        const AudioClip* c = lib.Find(name);
        const std::vector<float>& s = c->samples;
        // At least 50 ms, 2205 samples at 44100 Hz. Asserted because the edge checks below read
        // the first and last sample.
        ASSERT_GT(s.size(), size_t(kAudioSampleRate / 20)) << name;
        EXPECT_EQ(c->sampleRate, kAudioSampleRate);
        float peak = synth::Peak(s);
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_GT(synth::Rms(s), 0.02f) << name;
        for (float x : s) ASSERT_TRUE(std::isfinite(x)) << name;
        // A loop may start and end at any level as long as the two ends meet. A one-shot has
        // silence on both sides, so its own ends must be close to zero.
        if (c->loopable) {
            // The wrap from the last sample to the first is no bigger than an ordinary step.
            EXPECT_LE(std::fabs(s.back() - s.front()), 1.5f * TypicalStep(s)) << name;
        } else {
            EXPECT_LT(std::fabs(s.front()), 1e-3f) << name;
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
        }
    }
}

TEST(ClipSynth, SameSeedSameSamples) {
    for (const synth::ClipRecipe& r : synth::GameClipRecipes()) {
        // Each recipe is called twice in a row with one seed, so state kept between calls would
        // show up as a difference.
        EXPECT_EQ(r.make(42), r.make(42)) << r.set;
    }
    ClipLibrary a, b;
    SynthesiseGameClips(a, 7);
    SynthesiseGameClips(b, 7);
    for (const std::string& name : a.ClipNames()) EXPECT_EQ(a.Find(name)->samples, b.Find(name)->samples) << name;
    // The seed must also matter, or equal samples above would prove nothing about it.
    EXPECT_NE(synth::BodyHit(1), synth::BodyHit(2));
}

TEST(ClipSynth, LoopsRepeatWholeCyclesOfTheirFundamental) {
    // A loop's fundamental must fit a whole number of times, or the seam would shift its phase:
    // the loop's correlation with itself shifted by one fundamental period stays high.
    struct Case {
        const char* name;
        size_t period;  // samples
    };
    // The fundamentals are 15 Hz and 100 Hz, so at 44100 Hz the periods are 2940 and 441 samples.
    for (Case c : {Case{"engine", kAudioSampleRate / 15}, Case{"saw_idle", kAudioSampleRate / 100}}) {
        const std::vector<float>& s = GameClips().Find(c.name)->samples;
        ASSERT_EQ(s.size() % c.period, 0u) << c.name;
        double same = 0, energy = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // The index wraps round, so the last period is compared with the first across the
            // seam. The ratio to the energy is 1 for a perfectly periodic loop and falls as noise
            // is mixed in; 0.6 leaves room for some.
            same += double(s[i]) * s[(i + c.period) % s.size()];
            energy += double(s[i]) * s[i];
        }
        EXPECT_GT(same / energy, 0.6) << c.name;
    }
}

TEST(WavWriter, WritesA16BitMonoFileThatReadsBack) {
    AudioClip clip;
    clip.name = "ramp";
    // Covers zero, both signs, both limits and one value beyond the range.
    clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    auto path = std::filesystem::temp_directory_path() / "brondix_wav_writer_test.wav";
    ASSERT_TRUE(WriteWav(path.string(), clip).ok());
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Removed before the assertions, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    // A 44-byte header and two bytes per sample: 56 bytes for these six.
    ASSERT_EQ(bytes.size(), 44u + 2 * clip.samples.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // WAV fields are little-endian: the low byte comes first, and u32 joins two such halves in the
    // same order.
    auto u16 = [&](size_t at) { return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u16(22), 1u);      // mono
    EXPECT_EQ(u32(24), 44100u);  // rate
    EXPECT_EQ(u16(34), 16u);     // bits
    // The scale is 32767 with rounding, so 0.5 gives 16383.5 and is stored as 16384. Full negative
    // scale is -32767, which keeps the range symmetric, and 2.0 is clamped to the same value as
    // 1.0.
    const int16_t want[] = {0, 16384, -16384, 32767, -32767, 32767};  // clamped to [-1, 1]
    for (size_t i = 0; i < clip.samples.size(); ++i) EXPECT_EQ(int16_t(u16(44 + 2 * i)), want[i]) << i;

    // A folder that does not exist must come back as a failed result.
    EXPECT_FALSE(WriteWav("/no/such/folder/x.wav", clip).ok());

    // A whole library, one file per clip.
    ClipLibrary lib;
    lib.Add(clip);
    // The same clip added as a variant is filed under the set's name and its index, so it is
    // written as set_0.wav and not as a second ramp.wav.
    lib.AddVariant("set", clip);
    auto folder = std::filesystem::temp_directory_path() / "brondix_wav_library_test";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteClipLibrary(lib, folder.string()).ok());
    EXPECT_TRUE(std::filesystem::exists(folder / "ramp.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder / "set_0.wav"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bx::test
