/*
 * Draws scenes through the whole engine and judges them by the pixels read back. A fixture test
 * builds objects, runs Frames to draw them, calls ReadFrame to copy the picture, and then samples
 * it by canvas position; a change to the scene stays unseen until both calls are repeated. The
 * remaining tests check the camera and canvas arithmetic without pixels, or build an engine of
 * their own to compare a real window with the offscreen target.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/media/camera.h"
#include "engine/media/debug_draw.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "engine/media/media.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/sprite_renderer.h"
#include "engine/media/widget.h"
#include "engine/media/widget_tweens.h"
#include "support/engine_fixture.h"

namespace bx {
namespace {

struct Rgb {
    int r, g, b;
};

class RenderTest : public test::EngineTest {
protected:
    RenderTest() : media(Offscreen()) {
        engine.AddSubsystem(&media);
        Object* camObj = Make("Camera");
        camObj->transform.SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        // Ortho size is half the view height, so 10 world units fill 720 canvas pixels: 72 pixels
        // per unit, the factor behind the positions sampled below.
        cam->orthoSize = 5;
        cam->backgroundColor = Color::Black();
        canvas = Make("UI");
        canvas->AddComponent<Canvas>();
    }
    ~RenderTest() override {
        // The media member is destroyed before the base class that holds the engine, so it has to
        // leave the engine first.
        engine.RemoveSubsystem(&media);
        DebugDraw::Global().enabled = false;
        // The debug drawer is global and outlives the test, while its provider refers to the
        // test's local variables; it must not stay set.
        DebugDraw::Global().provider = nullptr;
    }
    static MediaOptions Offscreen() {
        MediaOptions o;
        o.offscreen = true;
        return o;
    }

    void ReadFrame() {
        // A failed assertion here returns from this helper only: the test carries on, with pixels
        // still holding the previous frame.
        auto frame = media.ReadPixels();
        ASSERT_TRUE(frame) << frame.error();
        ASSERT_EQ(frame->width, kCanvasWidth);
        ASSERT_EQ(frame->height, kCanvasHeight);
        pixels = std::move(frame->argb);
    }
    // The pixel at a canvas point (origin at the centre, y up).
    Rgb At(Vec2 canvasPoint) const {
        // Canvas (-216, 0) becomes column 424, row 360. The index isn't checked, so a point needs
        // x from -640 to below 640 and y above -360 up to 360.
        int x = int(canvasPoint.x + kCanvasWidth / 2), y = int(kCanvasHeight / 2 - canvasPoint.y);
        uint32_t p = pixels[size_t(y) * kCanvasWidth + size_t(x)];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    // Pixels brighter than mid-grey in a canvas rectangle.
    int BrightIn(Vec2 lo, Vec2 hi) const {
        // Samples once per canvas pixel, with the upper bounds excluded. Mid-grey itself, 128 in
        // each channel, adds up to 384 and is not counted.
        int n = 0;
        for (float y = lo.y; y < hi.y; y += 1)
            for (float x = lo.x; x < hi.x; x += 1) {
                Rgb c = At({x, y});
                n += (c.r + c.g + c.b) > 3 * 128;
            }
        return n;
    }

    SpriteRenderer* Sprite(const std::string& sprite, Vec3 pos, Vec2 size) {
        Object* o = Make(sprite);
        o->transform.SetPosition(pos);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->size = size;
        return s;
    }

    Media media;
    Camera* cam;
    Object* canvas;
    // The frame from the last ReadFrame; empty before the first one, when At and BrightIn must not
    // be used.
    std::vector<uint32_t> pixels;
};

TEST_F(RenderTest, ALabelAndASpriteLandWhereTheyBelong) {
    // The star: 2 x 2 world units centred at world (-3, 0): 144 pixels per unit at ortho size 5.
    Sprite("Star", {-3, 0, 0}, {2, 2});
    Object* lo = Make("Label", canvas);
    lo->transform.SetLocalPosition({300, 200, 0});
    auto* label = lo->AddComponent<Label>();
    label->size = {300, 80};
    label->fontSize = 60;
    label->text = "HHHH";
    Frames(1);
    ReadFrame();

    // World x -3 times 72 is canvas -216. The star is 144 pixels wide and ends at -144, so the
    // second sample at -72 lies well clear of it.
    Rgb star = At({-3 * 72, 0});
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 120) << "the star's yellow at its centre";
    Rgb beside = At({-3 * 72 + 2 * 72, 0});
    EXPECT_EQ(beside.r + beside.g + beside.b, 0) << "background one star width away";

    EXPECT_GT(BrightIn({150, 160}, {450, 240}), 1000) << "white glyphs inside the label's rectangle";
    // These two places are the label's rectangle mirrored in x and in y; glyphs there would mean a
    // flipped axis.
    EXPECT_EQ(BrightIn({-450, 160}, {-150, 240}), 0) << "nothing at the mirrored place";
    EXPECT_EQ(BrightIn({150, -240}, {450, -160}), 0);
}

// A text too wide for its label shrinks into it when asked; the outline draws dark around it.
TEST_F(RenderTest, ALongTextShrinksIntoItsLabelAndTheOutlineDarkensAroundIt) {
    // This grey lies between the two thresholds: too dark for BrightIn to count, too light for the
    // outline check, so glyphs and outline can be told from the background.
    cam->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    auto make = [&](float y, bool shrink) {
        Object* o = Make("Label", canvas);
        o->transform.SetLocalPosition({0, y, 0});
        auto* l = o->AddComponent<Label>();
        l->size = {200, 60};
        l->fontSize = 40;
        l->text = "HHHHHHHHHHHHHHHH";  // far wider than 200 at 40
        l->shrinkToFit = shrink;
        l->outline = Color::Black();
        l->outlineWidth = 3;
        return l;
    };
    make(150, false);
    make(-150, true);
    Frames(1);
    ReadFrame();
    // The rectangle reaches 100 pixels to either side of the centre, so bright pixels from 110 on
    // can only be glyphs that spilled over.
    EXPECT_GT(BrightIn({110, 130}, {400, 170}), 100) << "without shrinking the text spills past the rectangle";
    EXPECT_EQ(BrightIn({105, -170}, {400, -130}), 0) << "shrunk, nothing past the right edge";
    EXPECT_EQ(BrightIn({-400, -170}, {-105, -130}), 0) << "nor past the left one";
    EXPECT_GT(BrightIn({-100, -170}, {100, -130}), 200) << "the shrunk text is drawn";
    int dark = 0;
    // One pixel row through the middle of the shrunk text is enough, as it crosses the upright
    // strokes and the outline beside them.
    for (float x = -100; x < 100; x += 1) {
        Rgb c = At({x, -150});
        dark += c.r + c.g + c.b < 3 * 60;
    }
    EXPECT_GT(dark, 10) << "the outline's black next to the white glyphs over the grey";
}

TEST_F(RenderTest, SortingOrderDepthFillAndTint) {
    // Blue channel tells the star (0x3F) from the panel's cream (0xE0) at the centre.
    auto* panel = Sprite("Panel", {0, 0, 0}, {4, 3});
    auto* star = Sprite("Star", {0, 0, 0}, {1, 1});
    // The steps below bring in one deciding difference at a time: first just the order of
    // creation, then the sorting order, then the depth.
    Frames(1);
    ReadFrame();
    EXPECT_LT(At({0, 0}).b, 120) << "created later, drawn on top";

    panel->sortingOrder = 1;
    Frames(1);
    ReadFrame();
    EXPECT_GT(At({0, 0}).b, 180) << "a higher sorting order draws over";

    // The sorting orders have to be equal again, or the panel would stay on top whatever the
    // depth.
    panel->sortingOrder = 0;
    star->transform().SetPosition({0, 0, 1});
    Frames(1);
    ReadFrame();
    EXPECT_GT(At({0, 0}).b, 180) << "further away (larger z) draws first";

    // Half filled from the left: the right half of the panel is gone.
    star->color.a = 0;
    // The panel is 4 * 72 = 288 pixels wide, from -144 to 144. Half a fill from the left ends at
    // 0, so the samples at -60 and 60 fall on either side of the cut.
    panel->fillMethod = FillMethod::Horizontal;
    panel->fillAmount = 0.5f;
    panel->color = {1, 0, 0, 1};
    Frames(1);
    ReadFrame();
    Rgb left = At({-60, 0}), right = At({60, 0});
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g + left.b, 10) << "tinted red";
    EXPECT_EQ(right.r + right.g + right.b, 0);
}

TEST_F(RenderTest, TextIsRenderedOnceUntilItChanges) {
    Object* o = Make("Score", canvas);
    auto* label = o->AddComponent<Label>();
    label->text = "[AE1919FF]12[-]/40";
    Frames(1);
    // Kept as the baseline because a text may take more than one entry; the later checks look at
    // the change against it.
    size_t cached = media.cachedTextCount();
    EXPECT_GE(cached, 1u);
    Frames(5);
    EXPECT_EQ(media.cachedTextCount(), cached) << "the same text is not rendered again";
    TweenAlpha(label, 0.2f, 0.05f);
    label->color = {0.5f, 1, 1, 1};
    // The tween rewrites the alpha over several of these frames, so a cache keyed by colour would
    // grow here.
    Frames(10);
    EXPECT_EQ(media.cachedTextCount(), cached) << "colour and alpha are applied when drawing";
    label->text = "[AE1919FF]13[-]/40";
    Frames(1);
    // The old text is still held right after the change, so the new one adds an entry; it takes
    // many frames without use for the old one to go.
    EXPECT_EQ(media.cachedTextCount(), cached + 1);
    Frames(400);
    EXPECT_EQ(media.cachedTextCount(), cached) << "text no longer drawn is dropped";
}

TEST_F(RenderTest, UnknownSpriteIsAPlaceholderReportedOnce) {
    LogCapture log;
    Object* o = Make("Img", canvas);
    auto* img = o->AddComponent<Image>();
    img->sprite = "No Such Sprite (9)";
    img->size = {64, 64};
    // Three frames ask for the missing sprite three times, yet its name may appear in the log just
    // once.
    Frames(3);
    ReadFrame();
    EXPECT_EQ(log.Count("No Such Sprite (9)"), 1u);
    bool magenta = false;
    // A single magenta sample along the row is enough, so the check doesn't depend on how the
    // placeholder is patterned.
    for (float x = -30; x < 30; x += 4) {
        Rgb c = At({x, 1});
        magenta = magenta || (c.r > 200 && c.g < 40 && c.b > 200);
    }
    EXPECT_TRUE(magenta);
}

// A floor far wider than the screen (the level's: 460 x 4 units, over 33000 pixels) shows its
// band where it belongs: drawn from a raster capped at the widest texture but exact in height.
TEST_F(RenderTest, AFloorWiderThanTheScreenShowsItsBandWhereItBelongs) {
    // Pure blue sky makes the sample above the edge exactly 255, a value that a blend with the
    // floor would lower.
    cam->backgroundColor = {0, 0, 1, 1};
    // Top edge at canvas y = 0 (world 0), 288 canvas pixels tall; its grass is the top 12 %.
    Sprite("stickman_level_floor", {100, -2, 0}, {460, 4});
    Frames(3);
    ReadFrame();
    // The floor reaches from world x -130 to 330, far past both screen edges, so the band has to
    // look the same at the left, in the middle and at the right.
    for (float x : {-600.0f, 0.0f, 600.0f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At({x, 2}).b, 255) << "sky above";
        Rgb grass = At({x, -12}), soil = At({x, -100});
        EXPECT_GT(grass.g, 150);
        EXPECT_LT(grass.r, 120) << "grass in the band";
        EXPECT_GT(soil.r, 120);
        EXPECT_LT(soil.g, 120) << "soil below it";
        // The band ends 12 % of 288 = 34.6 pixels down, to a pixel.
        EXPECT_GT(At({x, -33}).g, 150);
        EXPECT_LT(At({x, -36}).g, 120);
    }
}

// A scene of every kind of drawing: a floor far wider than the screen, a turned sprite, an
// upright one, a sprite scaled by a tween, a label and particles.
void BuildEveryKindOfDrawing(World& w) {
    // Everything is created through the world passed in, so the same scene can be built in two
    // separate engines.
    Object* camObj = w.Create("Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthoSize = 5;
    cam->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    // Returns the object so that a caller can change it further, as the cloud does with its scale.
    auto sprite = [&](const char* name, Vec3 at, Vec2 size, float turn) {
        Object* o = w.Create(name);
        o->transform.SetPosition(at);
        o->transform.SetEulerAngles({0, 0, turn});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = name;
        s->size = size;
        return o;
    };
    sprite("stickman_level_floor", {100, -3, 0}, {460, 4}, 0);
    sprite("Star", {-4, 1, 0}, {2, 2}, 0);
    sprite("Bone", {2, 1, 0}, {3, 1}, 35);
    // The odd scale gives a size in fractions of a pixel, 2 * 1.37 * 72 = 197.28 wide, where
    // differences in rounding would show.
    sprite("Cloud", {5, 3, 0}, {2, 1.2f}, 0)->transform.SetLocalScale({1.37f, 1.37f, 1});
    auto* fx = w.Create("Fx")->AddComponent<ParticleEmitter>();
    fx->burst = 40;
    fx->rate = 0;
    fx->spin = {-90, 90};
    fx->startColor = {1, 0.8f, 0.2f, 1};
    Object* ui = w.Create("UI");
    ui->AddComponent<Canvas>();
    Object* lo = w.Create("Label", ui);
    lo->transform.SetLocalPosition({-300, 250, 0});
    auto* label = lo->AddComponent<Label>();
    label->size = {400, 80};
    label->fontSize = 48;
    label->text = "Score [AE1919FF]1200[-]";
}

// The window draws as the offscreen target does, pixel for pixel: a software-rendered window is
// drawn by the same span loops, into the window's own surface.
TEST(MediaWindow, DrawsTheSamePixelsAsTheOffscreenTarget) {
    auto draw = [](bool offscreen) -> std::vector<uint32_t> {
        Engine engine;
        // Both runs start from the same seed, so values drawn from the engine's random source are
        // the same in each.
        engine.random.Seed(7);
        MediaOptions o;
        o.offscreen = offscreen;
        o.vsync = false;
        o.resizable = false;
        Media media(o);
        if (!media.ok()) return {};
        engine.AddSubsystem(&media);
        BuildEveryKindOfDrawing(engine.world);
        engine.RunHeadlessFrames(6);
        auto frame = media.ReadPixels();
        // Has to come before the early return below: media is declared after the engine and so is
        // destroyed first, on either way out.
        engine.RemoveSubsystem(&media);
        if (!frame) return {};
        for (uint32_t& p : frame->argb) p &= 0xFFFFFFu;  // a window keeps no alpha
        // The vector is a member of the frame and not a local variable, so a plain return would
        // copy it.
        return std::move(frame->argb);
    };
    // The window goes first, because without one there is nothing to compare and the test is
    // skipped. An empty offscreen result is no reason to skip: it fails the size check.
    std::vector<uint32_t> window = draw(false);
    if (window.empty()) GTEST_SKIP() << "no window here";
    std::vector<uint32_t> offscreen = draw(true);
    ASSERT_EQ(window.size(), offscreen.size());
    size_t differ = 0;
    for (size_t i = 0; i < window.size(); ++i) differ += window[i] != offscreen[i];
    EXPECT_EQ(differ, 0u) << "pixels that differ, of " << window.size();
}

TEST_F(RenderTest, WorldToCanvasAndBack) {
    cam->transform().SetPosition({2, 1, -10});
    // Canvas is world minus camera, times 72: the point (-3, 1) seen from (2, 1) gives -5 * 72 =
    // -360. The z of 3 in the second case changes nothing, as the view has no perspective.
    cam->orthoSize = 5;  // 72 canvas pixels per unit on a 720-high canvas
    struct {
        Vec3 world;
        Vec2 canvas;
    } cases[] = {{{2, 1, 0}, {0, 0}}, {{2, 6, 3}, {0, 360}}, {{-3, 1, 0}, {-360, 0}}, {{2 + 640.0f / 72, -4, 0}, {640, -360}}};
    for (auto& c : cases) {
        Vec2 p = cam->WorldToCanvas(c.world);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3);
        // A canvas point carries no depth, so only x and y can be compared on the way back.
        Vec3 back = cam->CanvasToWorld(c.canvas);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
    }
    cam->orthoSize = 10;
    // Twenty units now fill 720 pixels, 36 per unit, and the point lies one unit to the right of
    // the camera.
    EXPECT_NEAR(cam->WorldToCanvas({3, 1, 0}).x, 36, 1e-3) << "a larger view shows things smaller";
    EXPECT_NEAR(cam->HalfExtents().x, 10 * 16.0f / 9, 1e-3);
}

TEST(CanvasMapping, FitsTheCanvasWithBars) {
    // The scale is the smaller of the two side ratios. For 1000 x 1000 that is 1000 / 1280 =
    // 0.78125; the canvas is then 562.5 high, which leaves bars of 218.75 above and below.
    struct {
        Vec2 output;
        float scale;
        Vec2 offset;
    } cases[] = {{{1280, 720}, 1, {0, 0}},      {{1920, 1080}, 1.5f, {0, 0}},    {{1000, 1000}, 0.78125f, {0, 218.75f}},
                 {{2560, 720}, 1, {640, 0}},     {{640, 720}, 0.5f, {0, 180}}};
    for (auto& c : cases) {
        CanvasMapping m = CanvasMapping::Fit({1280, 720}, c.output);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_FLOAT_EQ(m.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(m.offset.y, c.offset.y);
        // The canvas's top left corner lands on the offset itself, which also shows that y is
        // turned over: 360 up on the canvas is the top of the picture.
        Vec2 topLeft = m.ToOutput({-640, 360});
        EXPECT_FLOAT_EQ(topLeft.x, c.offset.x);
        EXPECT_FLOAT_EQ(topLeft.y, c.offset.y);
        Vec2 centre = m.ToCanvas({c.output.x / 2, c.output.y / 2});
        EXPECT_NEAR(centre.x, 0, 1e-3);
        EXPECT_NEAR(centre.y, 0, 1e-3);
    }
}

TEST_F(RenderTest, F3FlipsTheDebugDrawAndItsProviderDrawsInTheWorld) {
    int calls = 0;
    DebugDraw::Global().provider = [&](DebugDraw& dd) {
        ++calls;
        dd.AddLine({-2, 1, 0}, {2, 1, 0}, {1, 1, 1, 1});
    };
    Frames(1);
    // While debug drawing is off, the provider must not be called at all.
    EXPECT_EQ(calls, 0);
    media.input.PressKey(Key::F3);
    Frames(1);
    media.input.ReleaseKey(Key::F3);
    EXPECT_TRUE(DebugDraw::Global().enabled);
    EXPECT_EQ(calls, 1);
    ReadFrame();
    EXPECT_GT(BrightIn({-100, 70}, {100, 74}), 100) << "a line at world y 1 is at canvas y 72";
    media.input.PressKey(Key::F3);
    // The key is held through both frames, but the switch may flip just once; flipping in each
    // frame would leave it on again.
    Frames(2);
    EXPECT_FALSE(DebugDraw::Global().enabled);
    EXPECT_EQ(calls, 1);
}

// A real window on SDL's offscreen video driver (set for tests): the canvas mapping survives a
// fullscreen switch and back.
TEST(MediaWindow, FullscreenToggleKeepsTheCanvasMapping) {
    Engine engine;
    MediaOptions o;
    o.vsync = false;
    Media media(o);
    // A machine that can't open a window skips this test instead of failing it.
    if (!media.ok()) GTEST_SKIP() << "no window here: " << media.error();
    engine.AddSubsystem(&media);
    engine.RunHeadlessFrames(1);
    auto check = [&](const char* when) {
        CanvasMapping m = media.mapping();
        // The canvas keeps its aspect, touches two opposite sides and is centred.
        float w = 1280 * m.scale, h = 720 * m.scale;
        // A fitted canvas fills the output's width or its height; the offset checks then share out
        // what is left equally on both sides.
        EXPECT_TRUE(std::abs(w - m.outputSize.x) < 1 || std::abs(h - m.outputSize.y) < 1) << when;
        EXPECT_NEAR(m.offset.x * 2 + w, m.outputSize.x, 1) << when;
        EXPECT_NEAR(m.offset.y * 2 + h, m.outputSize.y, 1) << when;
        Vec2 ws = media.WindowSize();
        Vec2 centre = media.WindowToCanvas({ws.x / 2, ws.y / 2});
        EXPECT_NEAR(centre.x, 0, 1) << when;
        EXPECT_NEAR(centre.y, 0, 1) << when;
        // Sends the corner to output pixels and back, so the two mappings must undo each other. It
        // uses output pixels as window points, which holds where both have the same size.
        Vec2 corner = media.WindowToCanvas(m.ToOutput({-640, 360}));
        EXPECT_NEAR(corner.x, -640, 1) << when;
        EXPECT_NEAR(corner.y, 360, 1) << when;
    };
    check("windowed");
    // Taken before the switch, as the reference for the size the window must return to.
    const float windowedScale = media.mapping().scale;
    media.input.PressKey(Key::F11);
    engine.RunHeadlessFrames(2);
    media.input.ReleaseKey(Key::F11);
    EXPECT_TRUE(media.fullscreen());
    check("fullscreen");
    // Leaves fullscreen by a call where the key entered it, so both ways of switching are covered.
    media.SetFullscreen(false);
    engine.RunHeadlessFrames(2);
    EXPECT_FALSE(media.fullscreen());
    check("back");
    EXPECT_FLOAT_EQ(media.mapping().scale, windowedScale) << "the window's own size is back";
    engine.RemoveSubsystem(&media);
}

}  // namespace
}  // namespace bx
