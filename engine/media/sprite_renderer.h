#pragma once
// A named sprite drawn in the world through the camera. Order: sortingLayer, then sortingOrder,
// then depth (larger z is further away and drawn first), then creation order.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/image.h"

namespace bx {

class Camera;
class Renderer;

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vec2 size{0, 0};  // world units; zero takes the sprite's own size at `pixelsPerUnit`
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1;

    void Read(FieldReader& r) override;
    // The drawn size in world units before the transform's scale.
    Vec2 WorldSize() const;
    void Draw(Renderer& r, const Camera& cam) const;
};

}  // namespace bx
