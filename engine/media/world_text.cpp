/*
 * Draws a string as one textured quad facing the canvas. The line height goes from world units to
 * canvas pixels to device pixels to choose a font size, and the resulting texture is scaled back
 * to canvas pixels and hung on the object's projected position.
 */
#include "engine/media/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/media/camera.h"
#include "engine/media/renderer_impl.h"

namespace bx {

void WorldText::Read(FieldReader& r) {
    r("text", text)("color", color)("size", size)("sortingLayer", sortingLayer)("sortingOrder", sortingOrder);
    ReadAlign(r, "alignment", alignment);
}

void WorldText::Draw(Renderer& r, const Camera& cam) const {
    if (text.empty() || color.a <= 0) return;
    const Transform& t = transform();
    Vec3 ls = t.lossyScale();
    float s = r.mapping().scale;
    float linePx = size * std::fabs(ls.y) * cam.PixelsPerUnit();  // canvas pixels per line
    if (linePx < 1) return;
    // Alignment values run row by row, three to a row: value 5 gives column 2, row 1,
    // right-aligned and vertically centred.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    // The font's line skip is a little over its pixel size; size the font so a line fits `size`.
    int px = std::clamp(int(std::lround(linePx * s * 0.85f)), 4, 400);
    Texture tex = r.Text(text, px, HAlign(col));
    if (!tex) return;
    float w = float(tex.width) / s, h = float(tex.height) / s;
    Vec2 at = cam.WorldToCanvas(t.position());
    float x0 = col == 0 ? 0 : col == 1 ? -w * 0.5f : -w;
    // Canvas y points up, so row 0 hangs the text below the point and row 2 stands it on top.
    float top = row == 0 ? 0 : row == 1 ? h * 0.5f : h;
    Vec2 corners[4] = {{at.x + x0, at.y + top - h}, {at.x + x0 + w, at.y + top - h}, {at.x + x0 + w, at.y + top},
                       {at.x + x0, at.y + top}};
    r.DrawQuad(tex, corners, {0, 0}, {1, 1}, color);
}

}  // namespace bx
