/*
 * Draws sprites, text and simple shapes given in canvas units, through SDL or, where a surface has
 * the right pixel layout, by writing straight into its memory. BeginFrame sets the mapping, the
 * clip and the background that the draw calls rely on, and EndFrame completes the background and
 * trims the caches. Both routes end in the same pixels, so queued SDL work is flushed before a
 * direct write, and background rows still waiting are filled before anything is drawn over them.
 * Textures are cached by name and size, or by markup; callers get copies of the handle, while the
 * cache keeps ownership and may destroy it later.
 */
#include "engine/media/renderer_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/core/log.h"
#include "engine/media/markup.h"
#include "engine/media/soft_raster_impl.h"
#include "engine/media/svg_sprites.h"

namespace bx {

namespace {

// Clamping first keeps values outside 0 to 1 from wrapping in the byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t Channel(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Raster sizes in steps of about 1.5x, so a tweened scale does not rasterise every frame.
int Bucket(float pixels) {
    // Rounding up means a sprite is shrunk rather than enlarged: 100 pixels take the 128 size.
    // Beyond 2048 the largest size is used and stretched.
    static const int kSizes[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int s : kSizes)
        if (pixels <= float(s)) return s;
    return 2048;
}

// A pixel row for a coordinate that may be far off the output (or huge), as a safe int.
int RowOf(float y, bool up) {
    // Floor for the first row and ceil for the end take in rows that are only partly touched: 10.2
    // to 12.7 becomes 10 up to 13. The limits come before the cast, which is undefined for a float
    // outside int's range. NaN would pass both comparisons, so callers test with Finite first.
    const float r = up ? std::ceil(y) : std::floor(y);
    return r < -1.0f ? -1 : r > 1e6f ? 1000000 : int(r);
}

// All coordinates are numbers (a body that blew up must not reach the span loops as NaN).
bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// A surface the span loops can write: 32-bit pixels with red, green and blue where ARGB8888
// keeps them (ARGB8888 itself, or XRGB8888 as an X window's usually is).
bool DirectCapable(const SDL_Surface* s) {
    return s && s->pixels && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu;
}

// `pixels` must be tightly packed rows of w ARGB values. SDL copies them, so the caller may free
// or move its buffer afterwards. A failure is logged and gives an empty Texture.
Texture MakeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels, SDL_ScaleMode mode) {
    Texture t;
    t.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t.texture) {
        Log().error("renderer: cannot create a {}x{} texture: {}", w, h, SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(t.texture, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, mode);
    t.width = w;
    t.height = h;
    return t;
}

}  // namespace

// Takes over `sdl`: the destructor destroys it.
Renderer::Renderer(SDL_Renderer* sdl) : _sdl(sdl) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log().error("text: TTF_Init failed: {}", TTF_GetError());
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
}

// Textures go before the SDL renderer they belong to, because destroying that renderer frees its
// textures too. Cache entries can be empty after a failed render, hence the checks.
Renderer::~Renderer() {
    for (auto& [k, t] : _sprites)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, e] : _text)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, e] : _exact)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    for (auto& [s, f] : _fonts) TTF_CloseFont(f);
    if (_placeholder.texture) SDL_DestroyTexture(_placeholder.texture);
    if (_disc.texture) SDL_DestroyTexture(_disc.texture);
    SDL_DestroyRenderer(_sdl);
}

// A surface of another layout, or null, turns direct drawing off. Textures keep a copy of their
// pixels only if made while `_keepPixels` is set; those cached earlier go on through SDL, so this
// belongs before the first drawing. If a window is set as well, BeginFrame replaces this surface
// with the window's.
void Renderer::SetDirectTarget(SDL_Surface* surface) {
    _direct = DirectCapable(surface) ? surface : nullptr;
    _keepPixels = _direct != nullptr;
}

// Only remembers the window; its surface is fetched anew in each BeginFrame.
void Renderer::SetDirectWindow(SDL_Window* window) {
    _window = window;
    _keepPixels = window != nullptr;
}

void Renderer::BeginFrame(Color background) {
    ++_frame;
    if (_window) {
        // A resize replaces the surface; the software renderer then draws into the new one too.
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        _direct = DirectCapable(surface) ? surface : nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdl, &w, &h);
    if (_direct && (_direct->w != w || _direct->h != h)) _direct = nullptr;  // not the surface drawn into
    // An output of zero size counts as 1 x 1, so the fit has something to scale to.
    _map = CanvasMapping::Fit({float(kCanvasWidth), float(kCanvasHeight)}, {float(std::max(w, 1)), float(std::max(h, 1))});
    // The last frame's clip is still set and could cut off the canvas fill if the output has
    // changed size.
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_Rect clip{int(std::lround(_map.offset.x)), int(std::lround(_map.offset.y)),
                  int(std::lround(_map.canvasSize.x * _map.scale)), int(std::lround(_map.canvasSize.y * _map.scale))};
    SDL_Color bg = ToSdl(background);
    // True when the canvas leaves part of the output uncovered, which is then painted black.
    bool bars = !(clip.x == 0 && clip.y == 0 && clip.w == w && clip.h == h);
    if (_direct) {
        // SDL fills with streaming stores, which leave the frame in memory rather than in the
        // cache just before every sprite reads it back. The canvas is filled row by row as drawing
        // reaches it (see BeforeDirect).
        SDL_RenderFlush(_sdl);  // what is queued lands first
        if (bars) SoftFill(_direct, {0, 0, _direct->w, _direct->h}, SDL_MapRGB(_direct->format, 0, 0, 0));
        _background = SDL_MapRGB(_direct->format, bg.r, bg.g, bg.b);
        // One flag per surface row, 1 while the row still lacks its background. `_pendingRows` is
        // the number of flags set; the two must change together, since FillPendingRows stops early
        // on a count of zero. Clamping y0 and y1 to the surface keeps the fill inside the vector.
        _rowPending.assign(size_t(_direct->h), 0);
        const int y0 = std::clamp(clip.y, 0, _direct->h), y1 = std::clamp(clip.y + clip.h, y0, _direct->h);
        std::fill(_rowPending.begin() + y0, _rowPending.begin() + y1, uint8_t(1));
        _pendingRows = y1 - y0;
    } else {
        if (bars) {
            SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
            SDL_RenderClear(_sdl);
        }
        SDL_SetRenderDrawColor(_sdl, bg.r, bg.g, bg.b, 255);
        if (!bars) {
            SDL_RenderClear(_sdl);  // a plain fill; blending an opaque rectangle costs far more
        } else {
            // The fill is opaque, so blending is off for it and comes back for the drawing that
            // follows.
            SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(_sdl, &clip);
            SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
        }
    }
    // SDL clips its own drawing; `_clip` is the copy for the direct loops and the clipping
    // functions, which work outside SDL.
    SDL_RenderSetClipRect(_sdl, &clip);
    _clip = clip;
}

// Makes rows y0 up to, not including, y1 ready for direct writing. Without the flush, an SDL draw
// queued earlier would land on top of the later direct one.
void Renderer::BeforeDirect(int y0, int y1) {
    SDL_RenderFlush(_sdl);  // what is queued lands first
    FillPendingRows(y0, y1);
}

// Fills the waiting rows in [y0, y1) and clears their flags, so no row is filled twice in a frame
// and nothing already drawn is wiped. The limits may lie outside the surface, as RowOf's can. If
// rows 120 to 149 are done, a call for 100 to 200 makes two fills, 100 to 119 and 150 to 199.
void Renderer::FillPendingRows(int y0, int y1) {
    if (_pendingRows == 0 || !_direct) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, int(_rowPending.size()));
    // Runs of waiting rows, one fill each.
    for (int y = y0; y < y1;) {
        if (!_rowPending[size_t(y)]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < y1 && _rowPending[size_t(end)]) _rowPending[size_t(end++)] = 0;
        SoftFill(_direct, {_clip.x, y, _clip.w, end - y}, _background);
        _pendingRows -= end - y;
        y = end;
    }
}

void Renderer::EndFrame() {
    BeforeSdl();  // rows nothing was drawn in
    // Text and exact-size sprites not drawn for a while are dropped; drawing them again
    // renders them again.
    constexpr uint64_t kKeepFrames = 300;
    // Must stay above the early return: the raster budget in Sprite is per frame, while the sweep
    // below runs every 60th.
    _rastersThisFrame = 0;
    // With the sweep this rare, an unused entry lasts 301 to 360 frames: one last used in frame
    // 100 survives the sweep at 360 and goes at 420.
    if (_frame % 60 != 0) return;
    for (auto* cache : {&_text, &_exact}) {
        for (auto it = cache->begin(); it != cache->end();) {
            if (_frame - it->second.lastUsed > kKeepFrames) {
                if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
    // A streak needs consecutive frames, so an older request can no longer count. Dropping it
    // keeps a sprite whose size changes all the time from growing the map without end.
    for (auto it = _requests.begin(); it != _requests.end();)
        it = _frame - it->second.lastFrame > 2 ? _requests.erase(it) : std::next(it);
}

// Made on first need. It keeps no pixel copy, so it is drawn through SDL even in a direct frame.
Texture Renderer::Placeholder() {
    if (!_placeholder) {
        // Magenta and black checks: plainly wrong on screen, never mistaken for art.
        uint32_t px[64];
        // Row plus column, halved, switches colour every two pixels: on row 0, columns 0 and 1 are
        // magenta, 2 and 3 black.
        for (int i = 0; i < 64; ++i) px[i] = ((i / 8 + i % 8) / 2 % 2) ? 0xFF000000u : 0xFFFF00FFu;
        _placeholder = MakeTexture(_sdl, 8, 8, px, SDL_ScaleModeNearest);
    }
    return _placeholder;
}

Texture Renderer::WhiteDisc() {
    if (!_disc) {
        constexpr int n = 32;
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1 to 1, so the disc's edge is at distance 1.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // One unit is 16 pixels here, so a distance of 0.95 lies 0.8 pixels inside the
                // edge and gets alpha 0.8.
                float a = Clamp01((1.0f - d) * n * 0.5f);  // one pixel of soft edge
                // Transparent pixels are white too, so smooth scaling does not darken the rim; the
                // tint supplies the colour.
                px[size_t(y * n + x)] = (uint32_t(a * 255) << 24) | 0xFFFFFFu;
            }
        _disc = MakeTexture(_sdl, n, n, px.data(), SDL_ScaleModeLinear);
        if (_disc && _keepPixels) _disc.pixels = std::make_shared<const std::vector<uint32_t>>(std::move(px));
    }
    return _disc;
}

// Makes a new texture on every call and counts it against the frame's budget, even when it fails.
// The result is empty on failure; the caller has to store it in a cache, which then owns it.
Texture Renderer::Rasterize(const std::string& name, int w, int h) {
    std::vector<uint32_t> px;
    ++_rastersThisFrame;
    if (!SvgSprites::Global().Rasterize(name, w, h, px)) return {};
    Texture t = MakeTexture(_sdl, w, h, px.data(), SDL_ScaleModeLinear);
    if (t && _keepPixels) {
        // Only the direct path reads `opaque`, so it is worked out only when pixels are kept, and
        // before they are moved away.
        t.opaque = std::all_of(px.begin(), px.end(), [](uint32_t p) { return p >> 24 == 255; });
        t.pixels = std::make_shared<const std::vector<uint32_t>>(std::move(px));
    }
    return t;
}

// The fallback for sizes that are not settled: one raster per name and bucket, its longer side
// equal to the bucket. EndFrame leaves these alone; the 17 buckets limit how many a name can have.
Texture Renderer::BucketSprite(const std::string& name, float pixels) {
    int bucket = Bucket(pixels);
    std::string key = name;
    key += '@';
    key += std::to_string(bucket);
    auto it = _sprites.find(key);
    if (it != _sprites.end()) return it->second ? it->second : Placeholder();
    Texture t;
    Vec2 native = SvgSprites::Global().NativeSize(name);
    if (native.x > 0 && native.y > 0) {
        // Keeps the sprite's own shape: a native 200 x 100 in bucket 128 gives k = 0.64 and a
        // raster of 128 x 64.
        float k = float(bucket) / std::max(native.x, native.y);
        t = Rasterize(name, std::max(1, int(std::lround(native.x * k))), std::max(1, int(std::lround(native.y * k))));
    } else if (_missingReported.insert(name).second) {
        Log().warn("sprite \"{}\" is unknown (no {}); drawing a placeholder", name, SvgSprites::Global().PathOf(name));
    }
    // A failure is stored as an empty texture, so it is not tried again for this bucket; the
    // placeholder is put in its place on each return.
    _sprites[key] = t;
    return t ? t : Placeholder();
}

// Returns a raster of exactly the drawn size once that size has settled, and until then the
// nearest bucket for the caller to stretch. Width and height are in output pixels.
Texture Renderer::Sprite(const std::string& name, float width, float height) {
    constexpr int kRastersPerFrame = 24;  // bounds the cost of a frame where many sizes settle at once
    constexpr float kMaxSide = 2048;
    // Below half a pixel a side would round to 0. The condition is negated so that NaN, which
    // fails every comparison, also leaves here before the rounding.
    if (!(width >= 0.5f && height >= 0.5f)) return BucketSprite(name, std::max(width, height));
    // Wider or taller than a texture should be (a floor across the level): each side is capped
    // apart, so the other keeps its exact size and the raster its drawn shape.
    int w = int(std::lround(std::min(width, kMaxSide))), h = int(std::lround(std::min(height, kMaxSide)));
    std::string key = name;
    key += '#';
    key += std::to_string(w);
    key += 'x';
    key += std::to_string(h);
    auto it = _exact.find(key);
    if (it != _exact.end()) {
        it->second.lastUsed = _frame;
        return it->second.tex;
    }
    Request& r = _requests[key];
    // Counts consecutive frames, not calls: a second draw in the same frame changes nothing, and a
    // gap starts again at 1. A size asked for in frames 10 and 11 reaches 2 and is rasterised in
    // frame 11.
    if (r.lastFrame + 1 == _frame) ++r.streak;
    else if (r.lastFrame != _frame) r.streak = 1;
    r.lastFrame = _frame;
    // The first size a sprite is drawn at is rasterised at once: most keep it, and the fixed size
    // would cost as much or, for a sprite drawn far from its own shape (a wall 2 x 30 units from a
    // square image), many times more (a 2048 square took 36 ms, the wall's own 144 x 2048 under 1).
    const bool first = !_drawnBefore.count(name);
    // A first draw skips the wait but not the budget. Has comes before Rasterize so that unknown
    // names use up none of it.
    if ((r.streak >= 2 || first) && _rastersThisFrame < kRastersPerFrame && SvgSprites::Global().Has(name)) {
        _drawnBefore.insert(name);
        Texture t = Rasterize(name, w, h);
        if (t) {
            // Ends the life of `r`, which must not be used from here on.
            _requests.erase(key);
            _exact[key] = {t, _frame};
            return t;
        }
    }
    return BucketSprite(name, std::max(width, height));
}

// One open font per pixel size, kept until the destructor. The first failure stops all further
// opening, so the error is logged once rather than for each text; sizes already open keep working.
TTF_Font* Renderer::Font(int pixelSize) {
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    if (_fontFailed) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(kFontPath, pixelSize, 0);
    if (!f) {
        Log().error("text: cannot open the font {}: {}", kFontPath, TTF_GetError());
        _fontFailed = true;
        return nullptr;
    }
    _fonts[pixelSize] = f;
    return f;
}

int Renderer::LineSkip(int pixelSize) {
    TTF_Font* f = Font(std::max(1, pixelSize));
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

// Renders marked-up text into one texture and caches it. The colours are in the pixels, so a
// change of markup, size or alignment makes a new entry. Empty markup, or a failure, gives an
// empty Texture.
Texture Renderer::Text(std::string_view markup, int pixelSize, HAlign align) {
    if (markup.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::string key = std::to_string(pixelSize);
    key += char('0' + int(align));
    key += markup;
    auto it = _text.find(key);
    if (it != _text.end()) {
        it->second.lastUsed = _frame;
        return it->second.tex;
    }
    // Entered before rendering, so a failure is remembered as an empty texture and not repeated on
    // each draw. The reference stays valid because nothing below inserts into `_text`.
    TextEntry& entry = _text[key];
    entry.lastUsed = _frame;
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};

    // Runs split into lines; each piece is measured, then rendered into one surface.
    struct Piece {
        std::string text;
        Color color;
        int width;
    };
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : ParseMarkup(markup)) {
        size_t start = 0;
        // `<=` lets a run that ends in a newline finish with an empty part. Only a newline starts
        // a line; a new run continues the current one, so "a" and "b\nc" give the lines "ab" and
        // "c".
        while (start <= run.text.size()) {
            size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, part.c_str(), &w, &h);
                lines.back().push_back({part, run.color, w});
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    // Starts at 1 because a surface needs some width even if no piece has any.
    int skip = TTF_FontLineSkip(font), width = 1;
    std::vector<int> lineWidths;
    for (auto& line : lines) {
        int w = 0;
        for (auto& p : line) w += p.width;
        lineWidths.push_back(w);
        width = std::max(width, w);
    }
    int height = std::max(1, skip * int(lines.size()));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return {};
    SDL_FillRect(target, nullptr, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        // In a texture 200 wide, a line of 120 starts at 0, 40 or 80.
        int x = align == HAlign::Left ? 0 : align == HAlign::Center ? (width - lineWidths[li]) / 2 : width - lineWidths[li];
        for (auto& p : lines[li]) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), ToSdl(p.color));
            if (!s) continue;
            // Copy, not blend: the target is transparent and the pieces do not overlap.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, int(li) * skip, s->w, s->h};
            SDL_BlitSurface(s, nullptr, target, &dst);
            SDL_FreeSurface(s);
            // Advances by the measured width, the one the line widths were summed from, so
            // alignment and placement agree.
            x += p.width;
        }
    }
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(_sdl, target);
    if (t.texture && _keepPixels) {
        auto px = std::make_shared<std::vector<uint32_t>>(size_t(width) * size_t(height));
        // Row by row, as the surface's pitch may be wider than its pixels, while the copy is
        // tightly packed.
        for (int y = 0; y < height; ++y)
            std::memcpy(px->data() + size_t(y) * size_t(width), static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch),
                        size_t(width) * 4);
        t.pixels = std::move(px);
    }
    SDL_FreeSurface(target);
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        t.width = width;
        t.height = height;
    }
    entry.tex = t;
    return t;
}

SDL_Vertex Renderer::Vertex(Vec2 canvas, SDL_Color c, Vec2 uv) const {
    Vec2 p = _map.ToOutput(canvas);
    return SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}};
}

// Corners run bottom-left, bottom-right, top-right, top-left. Texture v grows downwards, so the
// bottom corners take uv1.y. DirectBatch reads quads back from this exact vertex order; change
// both together.
void Renderer::AddBatchQuad(std::vector<SDL_Vertex>& verts, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, Color tint) const {
    SDL_Color c = ToSdl(tint);
    SDL_Vertex bl = Vertex(corners[0], c, {uv0.x, uv1.y}), br = Vertex(corners[1], c, {uv1.x, uv1.y});
    SDL_Vertex tr = Vertex(corners[2], c, {uv1.x, uv0.y}), tl = Vertex(corners[3], c, {uv0.x, uv0.y});
    verts.insert(verts.end(), {tl, tr, br, tl, br, bl});
}

// DirectBatch refuses a batch before it has written anything, so falling through to SDL cannot
// draw a part twice. `verts` may be `_scratch`, which is why the clipped triangles go to a buffer
// of their own.
void Renderer::DrawBatch(const Texture& t, const std::vector<SDL_Vertex>& verts) {
    if (verts.empty()) return;
    if (_direct && t.pixels && DirectBatch(t, verts)) return;
    _clipped.clear();
    ClipTriangles(_clip, verts.data(), verts.size(), _clipped);
    if (_clipped.empty()) return;
    BeforeSdl();
    if (t.texture) {
        // The tint is in the vertices; a copy of the same texture may have left a colour on it.
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
    }
    SDL_RenderGeometry(_sdl, t.texture, _clipped.data(), int(_clipped.size()), nullptr, 0);
}

bool Renderer::DirectBatch(const Texture& t, const std::vector<SDL_Vertex>& verts) {
    // AddBatchQuad's layout: top-left, top-right, bottom-right, top-left, bottom-right, bottom-left.
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y;
    };
    // The whole batch is checked before the first quad is drawn: a refusal halfway would leave
    // quads that the SDL path then repeats.
    if (verts.size() % 6 != 0) return false;
    for (size_t i = 0; i < verts.size(); i += 6)
        if (!same(verts[i], verts[i + 3]) || !same(verts[i + 2], verts[i + 4])) return false;
    // One flush serves the batch, since nothing is queued in SDL inside the loop; each quad then
    // fills only its own rows.
    SDL_RenderFlush(_sdl);  // what is queued lands first
    const SoftImage image{t.pixels->data(), t.width, t.height};
    for (size_t i = 0; i < verts.size(); i += 6) {
        const SDL_Vertex* q = &verts[i];
        if (!Finite({q[0].position.x, q[0].position.y, q[1].position.x, q[1].position.y, q[2].position.x,
                     q[2].position.y, q[5].position.x, q[5].position.y}))
            continue;
        const float top = std::min({q[0].position.y, q[1].position.y, q[2].position.y, q[5].position.y});
        const float bottom = std::max({q[0].position.y, q[1].position.y, q[2].position.y, q[5].position.y});
        const float left = std::min({q[0].position.x, q[1].position.x, q[2].position.x, q[5].position.x});
        const float right = std::max({q[0].position.x, q[1].position.x, q[2].position.x, q[5].position.x});
        if (!(top < float(_clip.y + _clip.h) && bottom > float(_clip.y) && left < float(_clip.x + _clip.w) &&
              right > float(_clip.x)))
            continue;  // off screen
        FillPendingRows(RowOf(top, false), RowOf(bottom, true));
        // Back to the corner order of DrawQuad: bottom-left, bottom-right, top-right, top-left.
        const Vec2 px[4] = {{q[5].position.x, q[5].position.y}, {q[2].position.x, q[2].position.y},
                            {q[1].position.x, q[1].position.y}, {q[0].position.x, q[0].position.y}};
        // The first vertex speaks for the quad, as AddBatchQuad gives all six the same colour.
        const SDL_Color c = q[0].color;
        const Color tint{float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f};
        if (c.a == 0) continue;
        SoftDrawQuad(_direct, _clip, image, px, {q[0].tex_coord.x, q[0].tex_coord.y}, {q[2].tex_coord.x, q[2].tex_coord.y},
                     tint);
    }
    return true;
}

// Works in output pixels and takes the cheapest route that fits: a plain fill without a texture, a
// one-to-one blit, a scaled copy, or triangles for quads that are turned or mirrored. Corners run
// bottom-left, bottom-right, top-right, top-left.
void Renderer::DrawQuad(const Texture& t, const Vec2 corners[4], Vec2 uv0, Vec2 uv1, Color tint) {
    if (tint.a <= 0) return;
    Vec2 bl = _map.ToOutput(corners[0]), br = _map.ToOutput(corners[1]);
    Vec2 tr = _map.ToOutput(corners[2]), tl = _map.ToOutput(corners[3]);
    // Nothing of it visible (or corners that are not numbers): nothing to draw.
    if (!Finite({bl.x, bl.y, br.x, br.y, tr.x, tr.y, tl.x, tl.y})) return;
    float minX = std::min({bl.x, br.x, tr.x, tl.x}), maxX = std::max({bl.x, br.x, tr.x, tl.x});
    float minY = std::min({bl.y, br.y, tr.y, tl.y}), maxY = std::max({bl.y, br.y, tr.y, tl.y});
    if (!(maxX > float(_clip.x) && minX < float(_clip.x + _clip.w) && maxY > float(_clip.y) &&
          minY < float(_clip.y + _clip.h)))
        return;
    // An upright, unflipped quad is a rectangle copy: the software renderer blits it, many times
    // faster than it fills triangles, and without any scaling when the sizes match.
    constexpr float e = 0.01f;
    // Output y grows downwards, so the top edge has the smaller y. A quad mirrored in either
    // direction fails the last two tests and is drawn by the general route.
    bool upright = std::fabs(bl.y - br.y) < e && std::fabs(tl.y - tr.y) < e && std::fabs(bl.x - tl.x) < e &&
                   std::fabs(br.x - tr.x) < e && tl.x < tr.x && tl.y < bl.y;
    if (upright && uv0.x <= uv1.x && uv0.y <= uv1.y) {
        SDL_Color c = ToSdl(tint);
        // Whole pixels make the size test below meaningful and the later int casts exact. The size
        // is rounded by itself, not from rounded edges: a quad 10.4 wide stays 10 wherever it
        // moves, where rounding the edges would give 11 at x = 0.2.
        SDL_FRect dst{std::round(tl.x), std::round(tl.y), std::round(tr.x - tl.x), std::round(bl.y - tl.y)};
        if (dst.w < 1 || dst.h < 1) return;
        if (!t.texture) {
            SDL_FRect shown;
            const SDL_FRect clip{float(_clip.x), float(_clip.y), float(_clip.w), float(_clip.h)};
            if (!SDL_IntersectFRect(&dst, &clip, &shown)) return;
            BeforeSdl();
            SDL_SetRenderDrawColor(_sdl, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_sdl, &shown);
            return;
        }
        // Both edges are rounded and then subtracted, so regions that share a uv edge also share a
        // texel edge, without gap or overlap.
        SDL_Rect src{int(std::lround(uv0.x * float(t.width))), int(std::lround(uv0.y * float(t.height))), 0, 0};
        src.w = int(std::lround(uv1.x * float(t.width))) - src.x;
        src.h = int(std::lround(uv1.y * float(t.height))) - src.y;
        if (src.w < 1 || src.h < 1) return;
        // A difference of one pixel is dropped in favour of an unscaled copy: a 100 texel image
        // drawn at 101 comes out at 100.
        if (std::fabs(dst.w - float(src.w)) <= 1 && std::fabs(dst.h - float(src.h)) <= 1) {
            dst.w = float(src.w);
            dst.h = float(src.h);
            if (_direct && t.pixels) {
                BeforeDirect(RowOf(dst.y, false), RowOf(dst.y + dst.h, true));
                SoftBlit(_direct, _clip, {t.pixels->data(), t.width, t.height}, src, int(dst.x), int(dst.y), tint);
                return;
            }
        } else if (_direct && t.pixels) {
            // Scaled: the span loops touch only the visible pixels.
            SDL_RenderFlush(_sdl);
            const int top = RowOf(dst.y, false), bottom = RowOf(dst.y + dst.h, true);
            // Since the destination lies on whole pixels, none of these rows is only partly
            // covered, and their background need not be filled. Flags and count are lowered
            // together.
            if (t.opaque && tint.a >= 1 && dst.x <= float(_clip.x) && dst.x + dst.w >= float(_clip.x + _clip.w)) {
                // Opaque across the whole width: every pixel of its rows is overwritten.
                for (int y = std::max(top, _clip.y); y < std::min(bottom, _clip.y + _clip.h); ++y)
                    if (_rowPending[size_t(y)]) {
                        _rowPending[size_t(y)] = 0;
                        --_pendingRows;
                    }
            }
            FillPendingRows(top, bottom);
            const Vec2 px[4] = {{dst.x, dst.y + dst.h}, {dst.x + dst.w, dst.y + dst.h}, {dst.x + dst.w, dst.y}, {dst.x, dst.y}};
            SoftDrawQuad(_direct, _clip, {t.pixels->data(), t.width, t.height}, px, uv0, uv1, tint);
            return;
        } else if (!ClipCopy(_clip, src, dst)) {
            return;
        }
        BeforeSdl();
        // The modulation belongs to the texture, which many draws share, so it is set before each
        // copy.
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        SDL_RenderCopyF(_sdl, t.texture, &src, &dst);
        return;
    }
    if (_direct && t.pixels) {
        BeforeDirect(RowOf(minY, false), RowOf(maxY, true));
        Vec2 px[4] = {bl, br, tr, tl};
        SoftDrawQuad(_direct, _clip, {t.pixels->data(), t.width, t.height}, px, uv0, uv1, tint);
        return;
    }
    _scratch.clear();
    AddBatchQuad(_scratch, corners, uv0, uv1, tint);
    DrawBatch(t, _scratch);
}

void Renderer::DrawRect(Vec2 min, Vec2 max, Color color) {
    Vec2 c[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    DrawQuad({}, c, {0, 0}, {1, 1}, color);
}

// Goes through SDL even in a direct frame. BeforeSdl has to come first, or background rows still
// waiting would be filled over the line.
void Renderer::DrawLine(Vec2 a, Vec2 b, Color color) {
    SDL_Color c = ToSdl(color);
    Vec2 pa = _map.ToOutput(a), pb = _map.ToOutput(b);
    BeforeSdl();
    SDL_SetRenderDrawColor(_sdl, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(_sdl, pa.x, pa.y, pb.x, pb.y);
}

// An outline of straight chords, at least six. With 8 segments each step turns 45 degrees, and the
// last point, at a full turn, closes the ring.
void Renderer::DrawCircle(Vec2 center, float radius, Color color, int segments) {
    segments = std::max(segments, 6);
    Vec2 prev{center.x + radius, center.y};
    for (int i = 1; i <= segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        Vec2 p{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        DrawLine(prev, p, color);
        prev = p;
    }
}

void Renderer::FillPolygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    SDL_Color c = ToSdl(color);
    _scratch.clear();
    // A fan around the first point: five points give the triangles 0-1-2, 0-2-3 and 0-3-4. This
    // fills the outline correctly if it is convex and its points are in order round it.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        _scratch.push_back(Vertex(points[0], c, {}));
        _scratch.push_back(Vertex(points[i], c, {}));
        _scratch.push_back(Vertex(points[i + 1], c, {}));
    }
    DrawBatch({}, _scratch);
}

// Trims `src` and `dst` in place to what shows, keeping the scale. On false nothing shows and the
// two may be half changed, as x is handled before y; drop them.
bool ClipCopy(const SDL_Rect& clip, SDL_Rect& src, SDL_FRect& dst) {
    if (!(dst.w > 0 && dst.h > 0) || src.w < 1 || src.h < 1) return false;
    // One axis at a time: the whole texels under the visible span [lo, hi) and where they land.
    auto axis = [](int clipLo, int clipSize, int& s, int& sw, float& d, float& dw) {
        const double lo = std::max(double(d), double(clipLo)), hi = std::min(double(d) + dw, double(clipLo) + clipSize);
        if (!(lo < hi)) return false;
        if (lo == d && hi == double(d) + dw) return true;  // all of it shows
        const double k = double(sw) / double(dw);       // texels per pixel
        // Rounds outwards to whole texels. With 50 texels over 100 pixels from -11 and a clip from
        // 0 to 60, k is 0.5 and texels 5 to 36 remain, landing at -1 to 61. The pixel too many on
        // each side is left to SDL's clip; moving `dst` to the clip instead would shift the image.
        const int s0 = std::max(s, int(std::floor(s + (lo - d) * k)));
        const int s1 = std::min(s + sw, int(std::ceil(s + (hi - d) * k)));
        if (s1 <= s0) return false;
        const double d0 = d + (s0 - s) / k;
        dw = float((s1 - s0) / k);
        d = float(d0);
        s = s0;
        sw = s1 - s0;
        return true;
    };
    return axis(clip.x, clip.w, src.x, src.w, dst.x, dst.w) && axis(clip.y, clip.h, src.y, src.h, dst.y, dst.h);
}

// Cuts each triangle against the four clip edges in turn and appends the result to `out`, which
// the caller clears. A remainder of fewer than three vertices is ignored.
void ClipTriangles(const SDL_Rect& clip, const SDL_Vertex* verts, size_t count, std::vector<SDL_Vertex>& out) {
    const float x0 = float(clip.x), y0 = float(clip.y), x1 = float(clip.x + clip.w), y1 = float(clip.y + clip.h);
    // Position, colour and texture coordinate share one t, so the cut triangle looks the same as
    // the visible part of the whole one.
    auto between = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        auto mix = [t](float p, float q) { return p + (q - p) * t; };
        auto channel = [&](Uint8 p, Uint8 q) { return Uint8(std::lround(mix(float(p), float(q)))); };
        return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                          {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                           channel(a.color.a, b.color.a)},
                          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
    };
    // Signed distance inside each edge of the clip: x - x0, x1 - x, y - y0, y1 - y.
    auto inside = [&](const SDL_Vertex& v, int edge) {
        switch (edge) {
            case 0: return v.position.x - x0;
            case 1: return x1 - v.position.x;
            case 2: return v.position.y - y0;
            default: return y1 - v.position.y;
        }
    };
    for (size_t i = 0; i + 3 <= count; i += 3) {
        const SDL_Vertex* v = verts + i;
        if (!Finite({v[0].position.x, v[0].position.y, v[1].position.x, v[1].position.y, v[2].position.x, v[2].position.y}))
            continue;
        const float minX = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
        const float maxX = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
        const float minY = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
        const float maxY = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
        if (!(maxX > x0 && minX < x1 && maxY > y0 && minY < y1)) continue;  // outside
        // Fully visible triangles, the common case, are passed on unchanged.
        if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
            out.insert(out.end(), v, v + 3);
            continue;
        }
        // Each edge adds at most one corner: a triangle cut by four edges has at most seven.
        SDL_Vertex a[8], b[8];
        int n = 3;
        std::copy(v, v + 3, a);
        for (int edge = 0; edge < 4 && n >= 3; ++edge) {
            int m = 0;
            for (int j = 0; j < n; ++j) {
                const SDL_Vertex &cur = a[j], &next = a[(j + 1) % n];
                const float dc = inside(cur, edge), dn = inside(next, edge);
                if (dc >= 0) b[m++] = cur;
                // The signs differ here, so the divisor is not zero. A corner 3 pixels inside
                // followed by one 1 pixel outside gives t = 3 / 4, the point on the edge.
                if ((dc >= 0) != (dn >= 0)) b[m++] = between(cur, next, dc / (dc - dn));
            }
            std::copy(b, b + m, a);
            n = m;
        }
        // The cut shape is convex, so a fan covers it: five corners give three triangles, and
        // fewer than three corners give none.
        for (int j = 1; j + 1 < n; ++j) out.insert(out.end(), {a[0], a[j], a[j + 1]});
    }
}

}  // namespace bx
