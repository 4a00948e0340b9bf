#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/media/soft_raster.h"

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
