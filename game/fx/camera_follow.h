#pragma once
// The follow camera: the settings the controller sets (target, zoom time, view size) and, until
// the full camera lands here, a glide after the target that hands the size to the view.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace brondix {

class CameraFollow : public bx::Component {
public:
    bx::Ref<bx::Object> Target;
    bool IsFollowTarget = false;
    float TimeZoom = 0.5f;
    float orthographicSize = 5;
    // How quickly the view catches up with its target, in seconds.
    float followTime = 0.08f;
    void Read(bx::FieldReader& r) override {
        r("TimeZoom", TimeZoom)("orthographicSize", orthographicSize)("followTime", followTime);
    }
    virtual void SetPositionToTarget();
    void LateUpdate() override;
    // Offsets the view by up to `strength` for `duration` seconds of game time; a newer shake
    // replaces a running one.
    void Shake(float duration, float strength);

private:
    float _shakeLeft = 0;
    float _shakeStrength = 0;
    bx::Vec3 _shakeOffset{};
};

}  // namespace brondix
