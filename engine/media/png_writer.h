#pragma once
// A small PNG encoder for screenshots: 8-bit RGBA, no filtering, stored (uncompressed) deflate
// blocks. Files are larger than a compressing encoder's, but it needs nothing beyond the
// standard library and writes a 1280x720 frame in a few milliseconds.
#include <cstdint>
#include <string>
#include <vector>

namespace bx {

// The encoded file; `rgba` holds width*height*4 bytes, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);
// Writes the file; false (after logging why) when it cannot.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace bx
