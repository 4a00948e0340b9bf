#pragma once
// Internal to the media module (it works on SDL surfaces). Sprites drawn straight into a 32-bit
// ARGB surface when the target is a software surface: SDL's software renderer fills turned quads
// as triangles several times slower than these span loops, and its alpha blit is scalar.
// Nearest-texel sampling, straight alpha, tint multiplied in.
#include <cstdint>

#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Rect;

namespace bx {

struct SoftImage {
    const uint32_t* pixels = nullptr;  // 0xAARRGGBB, straight alpha
    int width = 0, height = 0;
};

// Corners in surface pixels: bottom-left, bottom-right, top-right, top-left; uv as for
// Renderer::DrawQuad. Draws nothing for a degenerate quad.
void SoftDrawQuad(SDL_Surface* target, const SDL_Rect& clip, const SoftImage& image, const Vec2 corners[4], Vec2 uv0,
                  Vec2 uv1, Color tint);

// An upright image copied 1:1: `src` is the rectangle of the image, `x`, `y` the target pixel
// of its top-left corner.
void SoftBlit(SDL_Surface* target, const SDL_Rect& clip, const SoftImage& image, const SDL_Rect& src, int x, int y,
              Color tint);

// Sets every pixel of `rect` (clipped to the surface) to `pixel`, with ordinary stores: SDL fills
// with streaming stores, which leave the frame in memory, not in the cache, just before every
// sprite reads it back.
void SoftFill(SDL_Surface* target, const SDL_Rect& rect, uint32_t pixel);

// Blends n straight-alpha pixels over n target pixels (exposed for tests).
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, Color tint);

}  // namespace bx
