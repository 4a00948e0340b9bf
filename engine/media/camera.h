#pragma once
// The orthographic camera the world is drawn through. Its object's position is the view centre;
// `orthoSize` is half the view height in world units; the view fills the canvas. The camera
// looks along +z, so larger z is further away.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/canvas_space.h"

namespace bx {

class Camera : public Component {
public:
    float orthoSize = 5;
    Color backgroundColor = Color::Rgba8(49, 77, 121);
    int depth = 0;  // the highest-depth active camera draws the world

    void Read(FieldReader& r) override;

    // Canvas pixels per world unit.
    float PixelsPerUnit() const { return viewSize.y * 0.5f / (orthoSize > 1e-6f ? orthoSize : 1e-6f); }
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 CanvasToWorld(Vec2 canvas, float z = 0) const;
    // Half extents of the view in world units.
    Vec2 HalfExtents() const;

    // The canvas the view fills (logical pixels), kept in step by the media layer.
    Vec2 viewSize{float(kCanvasWidth), float(kCanvasHeight)};

    // The active camera that draws the world, or none.
    static Camera* Main();
};

}  // namespace bx
