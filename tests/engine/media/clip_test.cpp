#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/media/renderer_impl.h"

namespace bx {
namespace {

const SDL_Rect kScreen{0, 0, 1280, 720};

// The texel a destination pixel's centre samples, as a scaled copy maps it.
int TexelAt(float pixel, int s, int sw, float d, float dw) {
    return s + int(std::floor((double(pixel) + 0.5 - d) * double(sw) / double(dw)));
}

TEST(ClipCopy, KeepsEveryVisiblePixelOnItsTexelAndDropsTheRest) {
    struct Case {
        const char* what;
        SDL_Rect src;
        SDL_FRect dst;
    };
    const Case cases[] = {
        {"the floor across the level: 2048 texels over 33120 pixels", {0, 0, 2048, 288}, {-16000, 432, 33120, 288}},
        {"over the left edge", {0, 0, 100, 100}, {-130, 20, 300, 300}},
        {"over the right and bottom edges", {10, 20, 64, 64}, {1100, 600, 400, 400}},
        {"past all four edges, shrunk", {0, 0, 2048, 2048}, {-900, -900, 3000, 2600}},
        {"a part of the image", {300, 100, 700, 50}, {-2000, 700, 6000, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Rect src = c.src;
        SDL_FRect dst = c.dst;
        ASSERT_TRUE(ClipCopy(kScreen, src, dst));
        // Still inside the image, and covering every visible pixel of the original.
        EXPECT_GE(src.x, c.src.x);
        EXPECT_GE(src.y, c.src.y);
        EXPECT_LE(src.x + src.w, c.src.x + c.src.w);
        EXPECT_LE(src.y + src.h, c.src.y + c.src.h);
        const float x0 = std::max(c.dst.x, 0.0f), x1 = std::min(c.dst.x + c.dst.w, 1280.0f);
        const float y0 = std::max(c.dst.y, 0.0f), y1 = std::min(c.dst.y + c.dst.h, 720.0f);
        EXPECT_LE(dst.x, x0 + 1e-3f);
        EXPECT_GE(dst.x + dst.w, x1 - 1e-3f);
        EXPECT_LE(dst.y, y0 + 1e-3f);
        EXPECT_GE(dst.y + dst.h, y1 - 1e-3f);
        // Overhanging the screen by less than one texel on each side.
        const float texelW = c.dst.w / float(c.src.w), texelH = c.dst.h / float(c.src.h);
        EXPECT_GT(dst.x, x0 - texelW - 1e-3f);
        EXPECT_LT(dst.x + dst.w, x1 + texelW + 1e-3f);
        EXPECT_GT(dst.y, y0 - texelH - 1e-3f);
        EXPECT_LT(dst.y + dst.h, y1 + texelH + 1e-3f);
        int moved = 0;
        for (float x = std::floor(x0); x < x1; ++x)
            moved += TexelAt(x, c.src.x, c.src.w, c.dst.x, c.dst.w) != TexelAt(x, src.x, src.w, dst.x, dst.w);
        for (float y = std::floor(y0); y < y1; ++y)
            moved += TexelAt(y, c.src.y, c.src.h, c.dst.y, c.dst.h) != TexelAt(y, src.y, src.h, dst.y, dst.h);
        EXPECT_EQ(moved, 0) << "visible pixels that sample another texel";
    }
}

TEST(ClipCopy, LeavesAVisibleCopyAloneAndRefusesAnInvisibleOne) {
    SDL_Rect src{0, 0, 64, 64};
    SDL_FRect dst{10, 10, 128, 128};
    ASSERT_TRUE(ClipCopy(kScreen, src, dst));
    EXPECT_EQ(src.w, 64);
    EXPECT_EQ(dst.x, 10);
    EXPECT_EQ(dst.w, 128);
    for (SDL_FRect away : {SDL_FRect{1280, 0, 50, 50}, SDL_FRect{-50, 0, 50, 50}, SDL_FRect{0, 900, 50, 50},
                           SDL_FRect{NAN, 0, 50, 50}, SDL_FRect{0, 0, 0, 50}}) {
        SDL_Rect s{0, 0, 64, 64};
        EXPECT_FALSE(ClipCopy(kScreen, s, away)) << away.x << "," << away.y << " " << away.w << "x" << away.h;
    }
}

SDL_Vertex V(float x, float y, Uint8 r, float u, float v) { return {{x, y}, {r, 0, 0, 255}, {u, v}}; }

double Area(const std::vector<SDL_Vertex>& tris) {
    double a = 0;
    for (size_t i = 0; i + 3 <= tris.size(); i += 3) {
        const SDL_FPoint &p = tris[i].position, &q = tris[i + 1].position, &r = tris[i + 2].position;
        a += std::fabs(double(q.x - p.x) * (r.y - p.y) - double(r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

TEST(ClipTriangles, CutsToTheScreenWithTheAttributesOfTheWholeTriangle) {
    // Attributes linear in position: u = x / 1000, v = y / 1000, red = (x + 3000) / 8000 * 255.
    auto at = [](float x, float y) { return V(x, y, Uint8(std::lround((x + 3000) / 8000 * 255)), x / 1000, y / 1000); };
    struct Case {
        const char* what;
        SDL_Vertex tri[3];
        double area;  // of the visible part
    };
    const Case cases[] = {
        {"inside", {at(100, 100), at(300, 100), at(100, 300)}, 20000},
        {"across the left edge", {at(-50, 0), at(50, 0), at(-50, 100)}, 1250},
        {"over the whole screen", {at(-3000, -3000), at(5000, -3000), at(-3000, 5000)}, 1280.0 * 720},
        {"wholly outside", {at(-300, 10), at(-100, 10), at(-200, 200)}, 0},
        {"not numbers", {at(NAN, 10), at(100, 10), at(100, 200)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Vertex> out;
        ClipTriangles(kScreen, c.tri, 3, out);
        ASSERT_EQ(out.size() % 3, 0u);
        EXPECT_NEAR(Area(out), c.area, 1e-3 * std::max(c.area, 1.0));
        for (const SDL_Vertex& v : out) {
            EXPECT_GE(v.position.x, 0);
            EXPECT_LE(v.position.x, 1280);
            EXPECT_GE(v.position.y, 0);
            EXPECT_LE(v.position.y, 720);
            SDL_Vertex want = at(v.position.x, v.position.y);
            EXPECT_NEAR(v.tex_coord.x, want.tex_coord.x, 1e-4);
            EXPECT_NEAR(v.tex_coord.y, want.tex_coord.y, 1e-4);
            EXPECT_NEAR(v.color.r, want.color.r, 1);
        }
    }
    std::vector<SDL_Vertex> out;
    ClipTriangles(kScreen, cases[0].tri, 3, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].position.x, 300) << "a visible triangle is passed on as it is";
}

}  // namespace
}  // namespace bx
