#include "game/fx/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/media/camera.h"

namespace brondix {

void CameraFollow::Read(bx::FieldReader& r) {
    _sizeGiven = r.Has("orthographicSize");
    r("TimeZoom", TimeZoom)("_zoom", _zoom)("orthographicSize", orthographicSize);
}

bx::Camera* CameraFollow::Camera() const { return GetComponent<bx::Camera>(); }

void CameraFollow::SetOrthoSize(float size) {
    orthographicSize = size;
    if (bx::Camera* cam = Camera()) cam->orthoSize = size;
}

void CameraFollow::OnCreate() {
    // The camera's own size is the base unless the template gives this one.
    if (bx::Camera* cam = Camera()) {
        if (_sizeGiven)
            cam->orthoSize = orthographicSize;
        else
            orthographicSize = cam->orthoSize;
    }
    _originOrtho = orthographicSize;
}

float CameraFollow::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? 0 : velocity;
    }
    return out;
}

bx::Vec3 CameraFollow::SmoothDamp(bx::Vec3 current, bx::Vec3 target, bx::Vec3& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    bx::Vec3 change = current - target;
    bx::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    bx::Vec3 out = target + (change + temp) * decay;
    bx::Vec3 toTarget = target - current, past = out - target;
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
        out = target;
        if (dt > 0) velocity = {};
    }
    return out;
}

void CameraFollow::LateUpdate() {
    bx::Object* t = Target.get();
    if (IsFollowTarget && t) {
        const bx::Time& time = bx::engine().time;
        bx::Vec3 here = transform().position(), there = t->transform.position();
        bx::Vec3 next = SmoothDamp(here, there, _velocity, TimeZoom, time.deltaTime);
        next.z = here.z;
        if (_shakeStrength > 0 && time.timeScale > 0) {
            float a = _shakeRandom.Range(-_shakeStrength, _shakeStrength);
            float b = _shakeRandom.Range(-_shakeStrength, _shakeStrength);
            next += bx::Vec3{a, b, 0};
        }
        transform().SetPosition(next);
        double d = (there - next).Length();
        float wanted = float(double(_originOrtho) * (d * double(_zoom) + 1.0));
        orthographicSize = SmoothDamp(orthographicSize, wanted, _orthoVelocity, TimeZoom, time.deltaTime);
    }
    if (bx::Camera* cam = Camera()) cam->orthoSize = orthographicSize;
}

void CameraFollow::SetPositionToTarget() {
    bx::Object* t = Target.get();
    if (!t) return;
    bx::Vec3 p = t->transform.position();
    transform().SetPosition({p.x, p.y, transform().position().z});
    SetOrthoSize(_originOrtho);
}

void CameraFollow::Shake(float duration, float strength) { StartRoutine(ShakeRoutine(duration, strength)); }

bx::Routine CameraFollow::ShakeRoutine(float duration, float strength) {
    _shakeStrength = strength;
    co_await bx::WaitSeconds(duration);
    _shakeStrength = 0;
}

}  // namespace brondix
