/*
 * Draws a sprite as a textured quad placed by its transform and the camera. Draw cuts the size
 * from WorldSize to the fill, maps the corners to canvas space and drops a quad outside the view.
 * Only after that test is a texture asked of the renderer, so a hidden sprite rasterises nothing.
 */
#include "engine/media/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/media/camera.h"
#include "engine/media/renderer_impl.h"
#include "engine/media/svg_sprites.h"

namespace bx {

void SpriteRenderer::Read(FieldReader& r) {
    r("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY)("sortingLayer", sortingLayer);
    r("sortingOrder", sortingOrder)("size", size)("pixelsPerUnit", pixelsPerUnit)("pivot", pivot);
    ReadFill(r, fillMethod, fillOrigin, fillAmount);
}

// Both sides of size must be positive to count: {2, 0} falls back to the native size, where 64 by
// 64 pixels at 100 per unit give 0.64 by 0.64.
Vec2 SpriteRenderer::WorldSize() const {
    if (size.x > 0 && size.y > 0) return size;
    Vec2 n = SvgSprites::Global().NativeSize(sprite);
    if (n.x <= 0 || n.y <= 0) n = {64, 64};
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {n.x / ppu, n.y / ppu};
}

void SpriteRenderer::Draw(Renderer& r, const Camera& cam) const {
    if (color.a <= 0 || (fillMethod != FillMethod::None && fillAmount <= 0)) return;
    Vec2 sz = WorldSize();
    Vec2 lo{-pivot.x * sz.x, -pivot.y * sz.y}, hi{(1 - pivot.x) * sz.x, (1 - pivot.y) * sz.y};
    Vec2 uv0{0, 0}, uv1{1, 1};
    ApplyFill(fillMethod, fillOrigin, fillAmount, lo, hi, uv0, uv1);
    // Swapping only texture coordinates, after the fill, leaves the cut quad in place with its
    // image mirrored.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    const Transform& t = transform();
    Vec3 ls = t.lossyScale();
    float k = cam.PixelsPerUnit() * r.mapping().scale;
    // Measured from the whole sprite, not the filled part, so a changing fillAmount keeps
    // requesting the same texture size.
    float pw = sz.x * std::fabs(ls.x) * k, ph = sz.y * std::fabs(ls.y) * k;
    Vec2 corners[4] = {cam.WorldToCanvas(t.TransformPoint({lo.x, lo.y, 0})), cam.WorldToCanvas(t.TransformPoint({hi.x, lo.y, 0})),
                       cam.WorldToCanvas(t.TransformPoint({hi.x, hi.y, 0})), cam.WorldToCanvas(t.TransformPoint({lo.x, hi.y, 0}))};
    // Off-screen sprites cost nothing.
    Vec2 half = cam.viewSize * 0.5f;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    if (maxX < -half.x || minX > half.x || maxY < -half.y || minY > half.y) return;
    r.DrawQuad(r.Sprite(sprite, pw, ph), corners, uv0, uv1, color);
}

}  // namespace bx
