#pragma once
// Internal to the media module, the one part of the engine that sees SDL. Drawing in canvas space
// over an SDL renderer, the same for a window and for an offscreen surface. Owns the caches of
// what is expensive to make: sprite textures (one per sprite and pixel-size bucket) and rendered
// text (one per text, size and alignment, dropped when unused).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/canvas_space.h"

namespace bx {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    // A copy of the pixels (sprites), for drawing turned quads straight into a surface target.
    std::shared_ptr<const std::vector<uint32_t>> pixels;
    bool opaque = false;  // every one of `pixels` has full alpha
    explicit operator bool() const { return texture != nullptr; }
};

enum class HAlign : uint8_t { Left, Center, Right };

class Renderer {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit Renderer(SDL_Renderer* sdl);  // takes ownership
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return _sdl; }
    // The surface a software renderer draws into, when there is one to write to directly.
    void SetDirectTarget(SDL_Surface* surface);
    // A software renderer's window, whose surface is drawn into directly; it is looked up every
    // frame, as resizing the window replaces it.
    void SetDirectWindow(SDL_Window* window);
    bool drawsDirectly() const { return _direct != nullptr; }
    const CanvasMapping& mapping() const { return _map; }

    // Recomputes the canvas mapping for the current output, paints the bars black and the
    // canvas in `background`, and clips drawing to the canvas.
    void BeginFrame(Color background);
    void EndFrame();

    // A sprite for a drawn size in output pixels; the placeholder if unknown. The first size a
    // sprite is drawn at, and a size asked for on two frames running, is rasterised exactly (sharp,
    // and drawn without scaling; sides over 2048 are capped and stretched); a size that keeps
    // changing (a zoom or scale tween) is served by the nearest larger of a few fixed sizes,
    // scaled, so animation does not rasterise every frame.
    Texture Sprite(const std::string& name, float width, float height);
    // A sprite meant to be drawn scaled (particles): one of the fixed sizes, at least `pixels` on
    // its longest side.
    Texture ScalableSprite(const std::string& name, float pixels) { return BucketSprite(name, pixels); }
    Texture Placeholder();
    Texture WhiteDisc();
    // Text with colour markup at a font pixel size, lines aligned; empty for empty text.
    Texture Text(std::string_view markup, int pixelSize, HAlign align = HAlign::Left);
    // Line height of the font at a pixel size.
    int LineSkip(int pixelSize);

    // A textured quad; corners in canvas space in the order bottom-left, bottom-right, top-right,
    // top-left; uv (u0, v0) at the top-left of the image, (u1, v1) at the bottom-right. A null
    // texture fills with the colour.
    void DrawQuad(const Texture& t, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, Color tint);
    void DrawRect(Vec2 min, Vec2 max, Color color);
    void DrawLine(Vec2 a, Vec2 b, Color color);
    void DrawCircle(Vec2 center, float radius, Color color, int segments = 24);
    void FillPolygon(const std::vector<Vec2>& points, Color color);  // convex, as a fan
    // Appends a quad to a batch; DrawBatch sends the batch in one call.
    void AddBatchQuad(std::vector<SDL_Vertex>& verts, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, Color tint) const;
    void DrawBatch(const Texture& t, const std::vector<SDL_Vertex>& verts);

    size_t cachedTextCount() const { return _text.size(); }
    size_t cachedSpriteCount() const { return _sprites.size(); }

private:
    TTF_Font* Font(int pixelSize);
    SDL_Vertex Vertex(Vec2 canvas, SDL_Color c, Vec2 uv) const;

    struct TextEntry {
        Texture tex;
        uint64_t lastUsed = 0;
    };
    struct Request {
        uint64_t lastFrame = 0;
        int streak = 0;
    };
    Texture BucketSprite(const std::string& name, float pixels);
    Texture Rasterize(const std::string& name, int w, int h);
    // A batch of quads as AddBatchQuad lays them out, drawn straight into the surface; false when
    // the batch is not in that layout.
    bool DirectBatch(const Texture& t, const std::vector<SDL_Vertex>& verts);
    // Drawing into the surface clears the background lazily, by rows: a row is filled when
    // something is first drawn in it, or at the end of the frame, unless an opaque quad spanning
    // the canvas's width covers it first (the floor: two fifths of the frame, filled and then
    // overwritten every frame). Before SDL draws, every row still waiting is filled.
    void BeforeDirect(int y0, int y1);  // what SDL has queued lands, then rows y0..y1-1 are filled
    void FillPendingRows(int y0, int y1);
    void BeforeSdl() { FillPendingRows(_clip.y, _clip.y + _clip.h); }

    SDL_Renderer* _sdl;
    SDL_Surface* _direct = nullptr;
    SDL_Window* _window = nullptr;
    bool _keepPixels = false;  // sprites keep a copy of their pixels for drawing into the surface
    std::vector<uint8_t> _rowPending;  // per surface row: the background is still to be filled
    int _pendingRows = 0;
    uint32_t _background = 0;  // the pixel the canvas is filled with
    SDL_Rect _clip{0, 0, 0, 0};
    CanvasMapping _map;
    uint64_t _frame = 0;
    std::unordered_map<std::string, Texture> _sprites;
    std::unordered_map<std::string, TextEntry> _text;
    std::unordered_map<std::string, TextEntry> _exact;  // sprites at an exact drawn size
    std::unordered_map<std::string, Request> _requests;
    int _rastersThisFrame = 0;
    std::unordered_map<int, TTF_Font*> _fonts;
    Texture _placeholder, _disc;
    bool _fontFailed = false;
    std::unordered_set<std::string> _missingReported;
    std::unordered_set<std::string> _drawnBefore;  // sprites rasterised at an exact size at least once
    std::vector<SDL_Vertex> _scratch, _clipped;
    std::vector<int> _indices;
};

// Clipping to the visible output, so that the software renderer never works on what is off
// screen: it stretches a scaled copy through a buffer of the whole destination, and fills each
// triangle through one of its bounding box.

// Narrows a scaled copy to the part that lands in `clip`: `src` to whole texels that cover it and
// `dst` to where those texels land, so the visible pixels sample the image as before. False when
// nothing is visible.
bool ClipCopy(const SDL_Rect& clip, SDL_Rect& src, SDL_FRect& dst);

// Appends the triangles (three vertices each) cut to `clip`, with colour and texture coordinates
// interpolated at the cuts; triangles wholly outside are dropped.
void ClipTriangles(const SDL_Rect& clip, const SDL_Vertex* verts, size_t count, std::vector<SDL_Vertex>& out);

}  // namespace bx
