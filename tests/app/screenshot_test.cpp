/*
 * Checks PNG output at two levels: the screenshot command run through to a real file, and
 * EncodePng on a two-pixel image small enough to verify field by field. Both lean on the fixed
 * start of a PNG, an 8-byte signature and then a 25-byte IHDR chunk with width and height at
 * offsets 16 and 20. Be32 reads those fields, so no image decoder is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/screenshot_command.h"
#include "engine/core/log.h"
#include "engine/media/png_writer.h"

namespace bx {
namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Joins four bytes, highest first: 00 00 05 00 gives 5 << 8 = 1280. The casts come before the
// shifts because a plain byte would promote to signed int. The caller must make sure that at + 3
// is inside the vector.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

TEST(Screenshot, TheDemoSceneBecomesAPng) {
    std::string out = (std::filesystem::temp_directory_path() / "brondix_media_demo.png").string();
    // A file left by an earlier run would otherwise pass the checks below.
    std::filesystem::remove(out);
    brondix::ScreenshotOptions o;
    o.scene = "MediaDemo";
    o.frames = 5;
    o.out = out;
    ASSERT_EQ(brondix::RunScreenshot(o), 0);
    std::vector<uint8_t> png = ReadAll(out);
    // 8 signature bytes plus 25 of IHDR; asserted so that the fixed offsets below stay in bounds.
    ASSERT_GT(png.size(), 33u);
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(sig, sig + 8, png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(Be32(png, 16), 1280u);
    EXPECT_EQ(Be32(png, 20), 720u);
    // Stored blocks: the file holds every raw byte.
    EXPECT_GT(png.size(), size_t(1280 * 720 * 4));
}

TEST(Screenshot, AnUnknownSceneOrAnUnwritablePathFailsCleanly) {
    LogCapture log;
    brondix::ScreenshotOptions o;
    o.scene = "NoSuchScene";
    o.out = (std::filesystem::temp_directory_path() / "brondix_never.png").string();
    EXPECT_EQ(brondix::RunScreenshot(o), 1);
    EXPECT_FALSE(std::filesystem::exists(o.out));
    o.scene = "MediaDemo";
    o.out = "/nonexistent-dir/x.png";
    EXPECT_EQ(brondix::RunScreenshot(o), 1);
    EXPECT_TRUE(log.Contains("cannot open /nonexistent-dir/x.png"));
}

TEST(Png, EncodesRowsAsStoredBlocksWithChecksums) {
    // A 2 x 1 image: red then half-transparent blue.
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::vector<uint8_t> png = EncodePng(2, 1, px);
    // IHDR body: 2, 1, depth 8, colour type 6 (RGBA).
    EXPECT_EQ(Be32(png, 16), 2u);
    EXPECT_EQ(Be32(png, 20), 1u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 6);
    // IDAT: zlib header, one final stored block of 9 bytes (filter byte + 8), Adler-32.
    size_t idat = 8 + 25;
    EXPECT_EQ(std::string(png.begin() + long(idat) + 4, png.begin() + long(idat) + 8), "IDAT");
    size_t z = idat + 8;
    EXPECT_EQ(png[z], 0x78);
    EXPECT_EQ(png[z + 2], 1) << "final stored block";
    EXPECT_EQ(png[z + 3] | png[z + 4] << 8, 9);
    // The block length is stored again as its ones' complement, 0xFFF6 for 9. Both are
    // little-endian, unlike the PNG fields.
    EXPECT_EQ((png[z + 5] | png[z + 6] << 8) ^ 0xFFFF, 9);
    EXPECT_EQ(png[z + 7], 0) << "filter none";
    EXPECT_TRUE(std::equal(px, px + 8, png.begin() + long(z) + 8));
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
    EXPECT_EQ(Be32(png, png.size() - 4), 0xAE426082u) << "the CRC of an empty IEND chunk";
}

}  // namespace
}  // namespace bx
