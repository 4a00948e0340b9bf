/*
 * Turns a widget's rectangle into one textured quad. The rectangle is first fitted to the sprite's
 * proportions, then cut by the fill, and its corners then go through the canvas matrix. The
 * texture is requested before the cut, so its requested size does not change as the fill amount
 * moves.
 */
#include "engine/media/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/media/renderer_impl.h"
#include "engine/media/svg_sprites.h"

namespace bx {

// Moves one edge of the rectangle and the matching uv edge by the same fraction, so the image is
// cut and not squeezed. With x from 0 to 200 and amount 0.25, origin 0 keeps 0 to 50 with u up to
// 0.25, and any other origin keeps 150 to 200.
void ApplyFill(FillMethod method, int origin, float amount, Vec2& lo, Vec2& hi, Vec2& uv0, Vec2& uv1) {
    float f = Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        float w = hi.x - lo.x, du = uv1.x - uv0.x;
        if (origin == 0) {
            hi.x = lo.x + w * f;
            uv1.x = uv0.x + du * f;
        } else {
            lo.x = hi.x - w * f;
            uv0.x = uv1.x - du * f;
        }
    } else if (method == FillMethod::Vertical) {
        float h = hi.y - lo.y, dv = uv1.y - uv0.y;  // v grows downwards
        if (origin == 0) {
            hi.y = lo.y + h * f;
            // The bottom of the image is the end of the v range, so at 0.25 the kept part runs
            // from 0.75 to 1.
            uv0.y = uv1.y - dv * f;
        } else {
            lo.y = hi.y - h * f;
            uv1.y = uv0.y + dv * f;
        }
    }
}

void ReadFill(FieldReader& r, FillMethod& method, int& origin, float& amount) {
    r.Enum("fillMethod", method,
           {{"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    r("fillOrigin", origin)("fillAmount", amount);
}

void Image::Read(FieldReader& r) {
    Widget::Read(r);
    r("sprite", sprite)("preserveAspect", preserveAspect);
    ReadFill(r, fillMethod, fillOrigin, fillAmount);
    if (r.Has("nativeSize")) {
        bool native = false;
        r("nativeSize", native);
        // The sprite name has to be read by now, as the size is looked up by it.
        if (native) SetNativeSize();
    }
}

void Image::SetNativeSize() {
    Vec2 n = SvgSprites::Global().NativeSize(sprite);
    if (n.x > 0 && n.y > 0) size = n;
}

void Image::DrawWidget(Renderer& r, float inheritedAlpha) {
    Color c = color;
    c.a *= inheritedAlpha;
    if (c.a <= 0 || (fillMethod != FillMethod::None && fillAmount <= 0)) return;
    Vec2 lo = RectMin(), hi = RectMax();
    const Affine2& m = canvasMatrix();
    Texture t;
    if (!sprite.empty()) {
        if (preserveAspect) {
            Vec2 n = SvgSprites::Global().NativeSize(sprite);
            if (n.x > 0 && n.y > 0) {
                float ta = n.x / n.y, ra = size.x / std::max(size.y, 1e-6f);
                Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
                Vec2 half{(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
                // A 200 by 100 sprite in a 100 by 100 rectangle has ta 2 and ra 1, so the width
                // stays and half.y becomes 25.
                if (ta > ra) half.y = half.x / ta;
                else half.x = half.y * ta;
                lo = mid - half;
                hi = mid + half;
            }
        }
        float s = r.mapping().scale;
        float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
        t = r.Sprite(sprite, (hi.x - lo.x) * sx * s, (hi.y - lo.y) * sy * s);
    }
    Vec2 uv0{0, 0}, uv1{1, 1};
    ApplyFill(fillMethod, fillOrigin, fillAmount, lo, hi, uv0, uv1);
    Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    r.DrawQuad(t, corners, uv0, uv1, c);
}

}  // namespace bx
