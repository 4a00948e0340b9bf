/*
 * Renders text at output-pixel size, converts the texture's size back to canvas units, places it
 * by the alignment and draws it through the canvas matrix. The outline reuses the same texture and
 * is drawn first, so the text itself lies on top.
 */
#include "engine/media/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/media/renderer_impl.h"

namespace bx {

void ReadAlign(FieldReader& r, const char* key, Align& out) {
    r.Enum(key, out,
           {{"TopLeft", Align::TopLeft}, {"Top", Align::Top}, {"TopRight", Align::TopRight}, {"Left", Align::Left},
            {"Center", Align::Center}, {"Right", Align::Right}, {"BottomLeft", Align::BottomLeft},
            {"Bottom", Align::Bottom}, {"BottomRight", Align::BottomRight}});
}

void Label::Read(FieldReader& r) {
    Widget::Read(r);
    r("text", text)("fontSize", fontSize)("outline", outline)("outlineWidth", outlineWidth)("shrinkToFit", shrinkToFit);
    r.Require("outlineWidth", outlineWidth >= 0, "must be 0 or more");
    ReadAlign(r, "alignment", alignment);
}

void Label::DrawWidget(Renderer& r, float inheritedAlpha) {
    Color c = color;
    c.a *= inheritedAlpha;
    if (text.empty() || c.a <= 0) return;
    // The alignments are declared in rows of three: BottomLeft is 6, so column 0 and row 2.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float s = r.mapping().scale;
    // Font size 28 at a window scale of 1.5 is rendered at 42 pixels.
    int pixels = int(std::lround(float(fontSize) * s));
    Texture t = r.Text(text, pixels, HAlign(col));
    if (!t) return;
    // A text 400 pixels wide at size 42 with room for 300 is tried at floor(31.5) = 31, then steps
    // down until it fits or reaches 1.
    if (shrinkToFit && float(t.width) > size.x * s && pixels > 1) {
        // Glyph widths scale nearly with the size; one more step down covers the rounding.
        int fit = std::max(1, int(std::floor(float(pixels) * size.x * s / float(t.width))));
        Texture smaller = r.Text(text, fit, HAlign(col));
        while (smaller && float(smaller.width) > size.x * s && fit > 1) smaller = r.Text(text, --fit, HAlign(col));
        // If the smaller rendering fails, the wide texture is kept and drawn.
        if (smaller) t = smaller;
    }
    float w = float(t.width) / s, h = float(t.height) / s;
    Vec2 lo = RectMin(), hi = RectMax();
    float x0 = col == 0 ? lo.x : col == 1 ? (lo.x + hi.x - w) * 0.5f : hi.x - w;
    float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + h) * 0.5f : lo.y + h;
    // Whole pixels keep glyphs sharp when nothing rotates or scales the label.
    x0 = std::round(x0);
    top = std::round(top);
    const Affine2& m = canvasMatrix();
    auto draw = [&](Vec2 d, Color tint) {
        Vec2 q[4] = {m.Apply({x0 + d.x, top - h + d.y}), m.Apply({x0 + w + d.x, top - h + d.y}),
                     m.Apply({x0 + w + d.x, top + d.y}), m.Apply({x0 + d.x, top + d.y})};
        r.DrawQuad(t, q, {0, 0}, {1, 1}, tint);
    };
    if (outline.a > 0 && outlineWidth > 0) {
        // The text multiplied by the outline colour, in eight directions around it.
        Color o = outline;
        // c.a already includes the inherited alpha, so the outline fades together with the text.
        o.a *= c.a;
        // 0.7071 is about 1 / sqrt(2), which puts the diagonal copies at the same distance as the
        // straight ones: width 2 gives about 1.41 on both axes.
        float k = outlineWidth, e = outlineWidth * 0.7071f;
        const Vec2 around[8] = {{k, 0}, {-k, 0}, {0, k}, {0, -k}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (Vec2 d : around) draw(d, o);
    }
    draw({0, 0}, c);
}

}  // namespace bx
