/*
 * Turns a block of RGBA pixels into the bytes of a PNG in memory and can save them to disk. The
 * pixels become scanlines, the scanlines a zlib stream, and that stream the body of the one IDAT
 * chunk between IHDR and IEND. Size and pointer are checked in WritePng, so whoever calls
 * EncodePng directly must pass a valid size and buffer.
 */
#include "engine/media/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/core/log.h"

namespace bx {

namespace {

// Built once, on first use. Entry n is what eight low-bit-first shifts make of byte n: 128 shifts
// down to 1 in seven steps, and the eighth gives 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Returns the running value without the closing inversion, which Chunk applies.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    const auto& t = CrcTable();
    for (size_t i = 0; i < n; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The length counts the body alone, while the CRC covers type and body; that is why `start` is
// taken after the length is written.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    Put32(out, uint32_t(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba) {
    // Raw scanlines, each with filter byte 0.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba + row * size_t(y), rgba + row * size_t(y + 1));
    }

    // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the raw data.
    std::vector<uint8_t> z{0x78, 0x01};
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    size_t pos = 0;
    // Runs at least once, so the stream has a final block even without data. 70000 raw bytes give
    // a block of 65535 marked 0 and one of 4465 marked 1.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // A stored block repeats its length inverted, low byte first like the length itself.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The checksum goes high byte first, unlike the block lengths.
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, uint32_t(width));
    Put32(ihdr, uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log().error("screenshot: nothing to write to {}", path);
        return false;
    }
    std::vector<uint8_t> bytes = EncodePng(width, height, rgba);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        Log().error("screenshot: cannot open {} for writing", path);
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
        Log().error("screenshot: writing {} failed", path);
        return false;
    }
    return true;
}

}  // namespace bx
