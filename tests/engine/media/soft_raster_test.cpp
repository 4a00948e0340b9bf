#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/media/soft_raster_impl.h"

namespace bx {
namespace {

class SoftRasterTest : public ::testing::Test {
protected:
    SoftRasterTest() : surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(surface, nullptr, 0xFF000000u);
    }
    ~SoftRasterTest() override { SDL_FreeSurface(surface); }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
    }
    int Covered() const {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += At(x, y) != 0xFF000000u;
        return n;
    }
    SDL_Surface* surface;
    SDL_Rect clip{0, 0, 200, 200};
};

TEST_F(SoftRasterTest, ATurnedQuadCoversItsAreaAndNoMore) {
    std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
    SoftImage img{white.data(), 16, 16};
    // A 60 x 40 rectangle turned by 30 degrees about (100, 100).
    float c = std::cos(0.5236f), s = std::sin(0.5236f);
    auto at = [&](float x, float y) { return Vec2{100 + x * c - y * s, 100 + x * s + y * c}; };
    Vec2 corners[4] = {at(-30, 20), at(30, 20), at(30, -20), at(-30, -20)};
    SoftDrawQuad(surface, clip, img, corners, {0, 0}, {1, 1}, Color::White());
    EXPECT_NEAR(Covered(), 60 * 40, 2 * (60 + 40)) << "the area, give or take the edge pixels";
    EXPECT_EQ(At(100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(At(100 + 35, 100), 0xFF000000u) << "beyond the short side's reach on the x axis";

    SDL_Rect small{0, 0, 100, 200};
    SDL_FillRect(surface, nullptr, 0xFF000000u);
    SoftDrawQuad(surface, small, img, corners, {0, 0}, {1, 1}, Color::White());
    EXPECT_EQ(At(110, 100), 0xFF000000u) << "clipped";
    EXPECT_EQ(At(90, 100), 0xFFFFFFFFu);
}

TEST_F(SoftRasterTest, CoordinatesBeyondTheImageTakeItsEdgeTexels) {
    // Each texel holds its column in red and its row in green; u runs along the lines walked.
    std::vector<uint32_t> grid(8 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) grid[size_t(y * 8 + x)] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8;
    SoftImage img{grid.data(), 8, 8};
    // An 80-pixel square whose uv run a quarter of the image past each side: 20 pixels of edge
    // texels at each end of a row, the six inner columns between, nothing unwritten.
    Vec2 upright[4] = {{20, 100}, {100, 100}, {100, 20}, {20, 20}};
    Vec2 turned[4] = {{100, 100}, {100, 20}, {20, 20}, {20, 100}};  // the same square a quarter turn round
    for (const Vec2* corners : {upright, turned}) {
        SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
        SoftDrawQuad(surface, clip, img, corners, {-0.25f, -0.25f}, {1.25f, 1.25f}, Color::White());
        bool isTurned = corners == turned;
        for (int line = 20; line < 100; line += 13) {
            int counts[8] = {};
            for (int i = 20; i < 100; ++i) {
                uint32_t p = isTurned ? At(line, i) : At(i, line);
                ASSERT_EQ(p >> 24, 0xFFu);
                ASSERT_LT(p & 0xFFFFFFu, 0x080000u) << "written at " << i << ", " << line;
                ++counts[(p >> 16) & 0xFF];
            }
            EXPECT_NEAR(counts[0], 20, 1) << line;
            EXPECT_NEAR(counts[7], 20, 1) << line;
            for (int c = 1; c < 7; ++c) EXPECT_NEAR(counts[c], 80 / 12.0, 1) << line << " column " << c;
        }
        EXPECT_EQ(At(19, 50), 0xFFFFFFFFu);
        EXPECT_EQ(At(100, 50), 0xFFFFFFFFu);
    }
}

TEST(SoftBlend, StraightAlphaOverTheTargetWithTint) {
    struct Case {
        uint32_t src, dst;
        Color tint;
        uint32_t want;
    } cases[] = {
        {0xFF204060u, 0xFF000000u, Color::White(), 0xFF204060u},         // opaque copies
        {0x00FFFFFFu, 0xFF102030u, Color::White(), 0xFF102030u},         // transparent leaves it
        {0x80FFFFFFu, 0xFF000000u, Color::White(), 0xFF808080u},         // half
        {0xFFFFFFFFu, 0xFF000000u, Color{1, 0, 0, 1}, 0xFFFF0000u},      // tinted red
        {0xFFFFFFFFu, 0xFF000000u, Color{1, 1, 1, 0.5f}, 0xFF808080u},   // tint's alpha
    };
    for (const Case& c : cases) {
        // Six pixels: the vector path and the tail both run.
        std::vector<uint32_t> src(6, c.src), dst(6, c.dst);
        BlendSpan(dst.data(), src.data(), 6, c.tint);
        for (uint32_t d : dst) {
            for (int shift : {0, 8, 16}) EXPECT_NEAR(int((d >> shift) & 0xFF), int((c.want >> shift) & 0xFF), 2) << std::hex << c.src;
        }
    }
}

}  // namespace
}  // namespace bx
