#pragma once
// The follow camera: glides after its target with a smoothing time, widens the view as the
// target pulls away from it (depth included), and shakes. Without a target, or with following
// off, it stays put and its size belongs to whoever sets `orthographicSize` (the size tweens).
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace bx {
class Camera;
class Object;
}  // namespace bx

namespace brondix {

class CameraFollow : public bx::Component {
public:
    bx::Ref<bx::Object> Target;
    bool IsFollowTarget = false;
    // Smoothing time of position and size, seconds.
    float TimeZoom = 0.1f;
    // Size growth per unit of distance from the target.
    float _zoom = 0.1f;
    // The view's half height, handed to the camera every frame; follows the zoom while following.
    float orthographicSize = 5;

    // The orthographic camera on the same object (null without one).
    bx::Camera* Camera() const;
    float OrthoSize() const { return orthographicSize; }
    void SetOrthoSize(float size);
    // The size the camera had at creation: the view with the target at no distance.
    float originOrtho() const { return _originOrtho; }
    float shakeStrength() const { return _shakeStrength; }

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void LateUpdate() override;

    // On the target at once (its x and y, own depth), at the base size; smoothing state kept.
    virtual void SetPositionToTarget();
    // Offsets the view by up to `strength` for `duration` seconds of game time. A newer shake
    // replaces the amplitude, and the end of any running shake stills the camera.
    void Shake(float duration, float strength);

    // The critically damped smoothing step (unlimited speed) on a scalar and on a point.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    static bx::Vec3 SmoothDamp(bx::Vec3 current, bx::Vec3 target, bx::Vec3& velocity, float smoothTime, float dt);

private:
    bx::Routine ShakeRoutine(float duration, float strength);

    bx::Vec3 _velocity{};
    float _originOrtho = 5;
    float _orthoVelocity = 0;
    float _shakeStrength = 0;
    bool _sizeGiven = false;
    // Shake offsets only move the view: their own draws keep the game's seeded draws unchanged.
    bx::Random _shakeRandom{11};
};

}  // namespace brondix
