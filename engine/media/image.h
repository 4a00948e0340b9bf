#pragma once
// A sprite widget: a named sprite stretched over its rectangle, tinted by its colour, optionally
// cut by a fill amount (the power bar). Without a sprite name it fills its rectangle with its
// colour. It is a raycast target by default.
#include <string>

#include "engine/media/widget.h"

namespace bx {

enum class FillMethod : uint8_t { None, Horizontal, Vertical };

// The part of a rectangle (and of the image, as uv) kept by a fill amount. Origin 0 fills from
// the left or bottom, 1 from the right or top. uv (u0, v0) is the image's top-left.
void ApplyFill(FillMethod method, int origin, float amount, Vec2& lo, Vec2& hi, Vec2& uv0, Vec2& uv1);
void ReadFill(FieldReader& r, FillMethod& method, int& origin, float& amount);

class Image : public Widget {
public:
    Image() { raycastTarget = true; }

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;

    void Read(FieldReader& r) override;
    void DrawWidget(Renderer& r, float inheritedAlpha) override;
    // Sizes the rectangle to the sprite's own pixel size (unchanged for an unknown sprite).
    void SetNativeSize();
};

}  // namespace bx
