/*
 * Checks how drawing is cut to the screen and how the background gets filled. The first tests call
 * ClipCopy and ClipTriangles directly and compare the result with an independent calculation on
 * the uncut shape, since clipping must not change what a visible pixel shows. The fixture further
 * down renders whole frames into an SDL surface painted with a marker colour beforehand, then
 * reads the pixels back to find rows that were never filled.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/media/renderer_impl.h"

namespace bx {
namespace {

const SDL_Rect kScreen{0, 0, 1280, 720};

// The texel a destination pixel's centre samples, as a scaled copy maps it.
int TexelAt(float pixel, int s, int sw, float d, float dw) {
    // For the floor below, pixel 0 gives 16000.5 * 2048 / 33120 = 989.4, so texel 989. Doubles
    // keep the fraction exact enough at such distances, and floor rounds negative values down
    // where a plain cast would round them towards zero.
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
        // ClipCopy rewrites both rectangles in place, so it gets copies and the case keeps the
        // originals to compare with.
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
        // Source edges are whole texels, so a cut can't always meet the screen edge. The floor's
        // texels are 16.17 pixels wide (33120 / 2048), and keeping texel 989 as the first puts
        // dst.x near -6 instead of 0.
        EXPECT_GT(dst.x, x0 - texelW - 1e-3f);
        EXPECT_LT(dst.x + dst.w, x1 + texelW + 1e-3f);
        EXPECT_GT(dst.y, y0 - texelH - 1e-3f);
        EXPECT_LT(dst.y + dst.h, y1 + texelH + 1e-3f);
        // Each comparison adds 0 or 1. Columns and rows are checked separately, which is enough
        // because an upright copy maps x and y independently.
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
    // The first two rectangles only touch the screen: one starts at column 1280, the other ends at
    // 0. A shared edge without area counts as invisible, as do a NaN position and a zero width.
    // The loop variable is a copy because ClipCopy takes a rectangle it can change.
    for (SDL_FRect away : {SDL_FRect{1280, 0, 50, 50}, SDL_FRect{-50, 0, 50, 50}, SDL_FRect{0, 900, 50, 50},
                           SDL_FRect{NAN, 0, 50, 50}, SDL_FRect{0, 0, 0, 50}}) {
        SDL_Rect s{0, 0, 64, 64};
        EXPECT_FALSE(ClipCopy(kScreen, s, away)) << away.x << "," << away.y << " " << away.w << "x" << away.h;
    }
}

// Red is the one colour channel that varies, so a single number shows whether colour was
// interpolated.
SDL_Vertex V(float x, float y, Uint8 r, float u, float v) { return {{x, y}, {r, 0, 0, 255}, {u, v}}; }

// Sums half the absolute cross product of each triangle, so the winding doesn't matter.
// Overlapping pieces count twice, which means the total matches the visible area only if the cut
// pieces tile it. Leftover vertices that make no full triangle are ignored.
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
    // Cutting the second triangle at x = 0 leaves legs of 50 and 50, hence 1250. The third one's
    // long side is the line x + y = 2000, which passes exactly through the screen corner (1280,
    // 720), so the whole screen is covered.
    const Case cases[] = {
        {"inside", {at(100, 100), at(300, 100), at(100, 300)}, 20000},
        {"across the left edge", {at(-50, 0), at(50, 0), at(-50, 100)}, 1250},
        {"over the whole screen", {at(-3000, -3000), at(5000, -3000), at(-3000, 5000)}, 1280.0 * 720},
        {"wholly outside", {at(-300, 10), at(-100, 10), at(-200, 200)}, 0},
        {"not numbers", {at(NAN, 10), at(100, 10), at(100, 200)}, 0},
        {"not a number between numbers", {at(100, 10), at(NAN, 10), at(100, 200)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Vertex> out;
        ClipTriangles(kScreen, c.tri, 3, out);
        ASSERT_EQ(out.size() % 3, 0u);
        // The tolerance is relative, but at least 0.001, so that cases with an area of 0 still
        // have some room.
        EXPECT_NEAR(Area(out), c.area, 1e-3 * std::max(c.area, 1.0));
        for (const SDL_Vertex& v : out) {
            EXPECT_GE(v.position.x, 0);
            EXPECT_LE(v.position.x, 1280);
            EXPECT_GE(v.position.y, 0);
            EXPECT_LE(v.position.y, 720);
            // As the attributes are linear in position, recomputing them at a cut vertex gives
            // what interpolation should yield. Red may be off by one because it is rounded to a
            // byte.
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

// Drawing straight into a surface fills the background row by row as drawing reaches it, and
// skips rows an opaque quad across the whole width overwrites: whatever is drawn, no pixel of
// the previous frame may remain, and what shows is what eager filling would show.
class DirectFrameTest : public ::testing::Test {
protected:
    // The stale colour is used by no texture and no background, so one pixel of it proves that a
    // spot was left unfilled.
    static constexpr uint32_t kStale = 0xFFFF00FFu, kSky = 0xFF0000FFu, kSoil = 0xFF8A6A48u, kMark = 0xFFFFFFFFu;

    DirectFrameTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        renderer.SetDirectTarget(surface);
    }
    ~DirectFrameTest() override {
        // This body runs before the members are destroyed, so the textures go while the renderer
        // still exists.
        for (Texture* t : {&soil, &glass, &mark})
            if (t->texture) SDL_DestroyTexture(t->texture);
        SDL_FreeSurface(surface);
    }
    Texture Make(int w, int h, uint32_t pixel) {
        Texture t;
        t.texture = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        t.width = w;
        t.height = h;
        // The pixel values go into this shared vector; nothing is uploaded to the SDL texture
        // here.
        t.pixels = std::make_shared<const std::vector<uint32_t>>(size_t(w) * size_t(h), pixel);
        // Opaque means an alpha byte of 255. It matters because rows under an opaque full-width
        // quad may skip their background.
        t.opaque = pixel >> 24 == 255;
        return t;
    }
    // An upright quad between canvas corners (origin at the centre, y up).
    void Quad(const Texture& t, Vec2 lo, Vec2 hi) {
        Vec2 c[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        renderer.DrawQuad(t, c, {0, 0}, {1, 1}, Color::White());
    }
    uint32_t At(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, so dividing by 4 gives the row length in
        // pixels, including any padding.
        return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
    }

    // Members are initialised in this order, which must stay: the renderer is built on the
    // surface, and Make needs the renderer.
    SDL_Surface* surface;
    Renderer renderer;
    Texture soil = Make(64, 16, kSoil), glass = Make(8, 8, 0x80FFFFFFu), mark = Make(20, 20, kMark);
};

TEST_F(DirectFrameTest, NoPixelOfTheLastFrameRemains) {
    // The floor: 64 texels stretched over 20000 canvas pixels, its top edge 100 pixels below the
    // centre (output row 460), reaching below the screen.
    const Vec2 floorLo{-10000, -500}, floorHi{10000, -100};
    struct Case {
        const char* what;
        std::function<void()> draw;
        uint32_t sky, floorLeft, floorRight;  // at output (50, 50), (50, 600) and (1200, 600)
        uint32_t before = 0, after = 0;       // where the marks are, (350, 650) and (950, 650), if drawn
    };
    // Canvas x becomes output x + 640 and canvas y becomes 360 - y, so the mark from (-300, -300)
    // to (-280, -280) is centred at (350, 650). The narrower floor starts at output x 140, leaving
    // sky at 50. Half-transparent white over blue gives 0x80 in red and green and keeps blue full.
    const Case cases[] = {
        {"nothing drawn", [] {}, kSky, kSky, kSky},
        {"the floor alone", [&] { Quad(soil, floorLo, floorHi); }, kSky, kSoil, kSoil},
        {"sprites in its rows before and after it, and in the sky",
         [&] {
             Quad(mark, {-300, -300}, {-280, -280});  // 1:1, before the floor: overwritten by it
             Quad(soil, floorLo, floorHi);
             Quad(mark, {300, -300}, {320, -280});
             Vec2 turned[4] = {{0, 100}, {40, 140}, {0, 180}, {-40, 140}};
             renderer.DrawQuad(mark, turned, {0, 0}, {1, 1}, Color::White());
         },
         kSky, kSoil, kSoil, kSoil, kMark},
        {"a translucent floor blends with the sky under it", [&] { Quad(glass, floorLo, floorHi); }, kSky, 0xFF8080FFu,
         0xFF8080FFu},
        {"a floor not across the whole width", [&] { Quad(soil, {-500, -500}, {10000, -100}); }, kSky, kSky, kSoil},
        {"corners that are not numbers draw nothing",
         [&] {
             Vec2 broken[4] = {{0, -300}, {NAN, -300}, {40, -200}, {0, -200}};
             renderer.DrawQuad(mark, broken, {0, 0}, {1, 1}, Color::White());
             std::vector<SDL_Vertex> batch;
             renderer.AddBatchQuad(batch, broken, {0, 0}, {1, 1}, Color::White());
             renderer.DrawBatch(mark, batch);
         },
         kSky, kSky, kSky},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_FillRect(surface, nullptr, kStale);
        renderer.BeginFrame({0, 0, 1, 1});
        c.draw();
        // With nothing drawn, no draw call reaches a row, so the background has to be complete
        // once EndFrame returns.
        renderer.EndFrame();
        int stale = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) stale += At(x, y) == kStale;
        EXPECT_EQ(stale, 0);
        EXPECT_EQ(At(50, 50), c.sky);
        EXPECT_EQ(At(50, 600), c.floorLeft);
        EXPECT_EQ(At(1200, 600), c.floorRight);
        if (c.before) {
            EXPECT_EQ(At(350, 650), c.before) << "drawn before the floor in its rows: overwritten";
            EXPECT_EQ(At(950, 650), c.after) << "drawn after it: on top";
        }
    }
}

}  // namespace
}  // namespace bx
