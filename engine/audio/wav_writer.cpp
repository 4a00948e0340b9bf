/*
 * Writes float samples as a 44-byte header followed by 16-bit data, splitting each integer into
 * bytes by shifts, so the file is little-endian on any host. The library export reuses this for
 * one clip at a time and stops at the first error, leaving the files already written in place.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/clip_library.h"

namespace bx {

namespace {
void Put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    f.write(b, 2);
}
}  // namespace

Result<void> WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return Error{"cannot write \"" + path + "\""};
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // The size field leaves out itself and the tag before it: 36 more header bytes plus the data,
    // so two samples give 40.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, uint32_t(sampleRate));
    Put32(f, uint32_t(sampleRate) * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (float x : samples) {
        // Clamping comes first so the rounded value fits int16_t: 2.0 becomes 32767 and -1.0
        // becomes -32767.
        int v = int(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        Put16(f, uint16_t(int16_t(v)));
    }
    if (!f) return Error{"failed writing \"" + path + "\""};
    return {};
}

Result<void> WriteClipLibrary(const ClipLibrary& library, const std::string& folder) {
    for (const std::string& name : library.ClipNames()) {
        Result<void> r = WriteWav(folder + "/" + name + ".wav", *library.Find(name));
        if (!r) return r;
    }
    return {};
}

}  // namespace bx
