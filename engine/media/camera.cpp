/*
 * Converts between world units and canvas pixels by measuring from the camera object's position
 * and scaling by PixelsPerUnit. WorldToCanvas drops z, so CanvasToWorld has to be given one by the
 * caller.
 */
#include "engine/media/camera.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace bx {

void Camera::Read(FieldReader& r) { r("orthoSize", orthoSize)("backgroundColor", backgroundColor)("depth", depth); }

Vec2 Camera::WorldToCanvas(Vec3 world) const {
    Vec3 c = transform().position();
    float k = PixelsPerUnit();
    return {(world.x - c.x) * k, (world.y - c.y) * k};
}

Vec3 Camera::CanvasToWorld(Vec2 canvas, float z) const {
    Vec3 c = transform().position();
    float k = PixelsPerUnit();
    return {c.x + canvas.x / k, c.y + canvas.y / k, z};
}

Vec2 Camera::HalfExtents() const {
    float k = PixelsPerUnit();
    return {viewSize.x * 0.5f / k, viewSize.y * 0.5f / k};
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* best = nullptr;
    // The strict comparison keeps the first camera found when depths tie.
    for (Camera* c : engine().world.FindComponents<Camera>())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace bx
