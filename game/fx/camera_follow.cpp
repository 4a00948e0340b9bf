#include "game/fx/camera_follow.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/media/camera.h"

namespace brondix {

void CameraFollow::SetPositionToTarget() {
    if (bx::Object* t = Target.get()) {
        bx::Vec3 p = t->transform.position();
        transform().SetPosition({p.x, p.y, transform().position().z});
    }
}

void CameraFollow::Shake(float duration, float strength) {
    _shakeLeft = duration;
    _shakeStrength = strength;
}

void CameraFollow::LateUpdate() {
    if (auto* view = GetComponent<bx::Camera>()) view->orthoSize = orthographicSize;
    // The shake's offset of the last frame comes off first, so it never drifts the view.
    transform().SetPosition(transform().position() - _shakeOffset);
    _shakeOffset = {};
    bx::Object* t = Target.get();
    if (IsFollowTarget && t) {
        bx::Vec3 here = transform().position(), there = t->transform.position();
        float dt = bx::engine().time.unscaledDeltaTime;
        float k = followTime > 0 ? 1 - std::exp(-dt / followTime) : 1;
        transform().SetPosition({here.x + (there.x - here.x) * k, here.y + (there.y - here.y) * k, here.z});
    }
    if (_shakeLeft <= 0) return;
    _shakeLeft -= bx::engine().time.deltaTime;
    // A fixed pattern rather than draws, so a shake leaves the game's seeded draws alone.
    float phase = float(bx::engine().time.frameCount);
    _shakeOffset = {_shakeStrength * std::sin(phase * 2.3f), _shakeStrength * std::cos(phase * 3.1f), 0};
    transform().SetPosition(transform().position() + _shakeOffset);
}

}  // namespace brondix
