#pragma once
// A sound as mono float samples in [-1, 1]. Clips are made at start-up by the synthesiser and
// live in a ClipLibrary for the whole run, so sources and backends hold plain pointers to them.
#include <string>
#include <vector>

namespace bx {

constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::string name;
    int sampleRate = kAudioSampleRate;
    std::vector<float> samples;
    bool loopable = false;  // built to repeat without a seam

    double duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace bx
