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

void CameraFollow::LateUpdate() {
    if (auto* view = GetComponent<bx::Camera>()) view->orthoSize = orthographicSize;
    bx::Object* t = Target.get();
    if (!IsFollowTarget || !t) return;
    bx::Vec3 here = transform().position(), there = t->transform.position();
    float dt = bx::engine().time.unscaledDeltaTime;
    float k = followTime > 0 ? 1 - std::exp(-dt / followTime) : 1;
    transform().SetPosition({here.x + (there.x - here.x) * k, here.y + (there.y - here.y) * k, here.z});
}

}  // namespace brondix
