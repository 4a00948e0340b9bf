#pragma once
// One segment of the character: a rigid body with its hinge to the segment it hangs from, its
// sprite, bone sprite and sounds. It turns hits into damage and drives its hinge's spring for the
// muscle behaviours.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/ragdoll/ground_dedector.h"

#include "engine/physics/joint.h"

namespace brondix {

class Stickman;

// Strength, damper and target angle (degrees) of a hinge's spring.
struct PartSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
    bool operator==(const PartSpring&) const = default;
};

class StickmanPart : public GroundDedector {
public:
    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void OnContactBegin(const bx::Contact& contact) override;
    void OnJointBreak(float force) override;

    void Init(Stickman* stickman, float breakForce);
    void SetJoint(float breakForce);

    // Damage from a contact with the other object at the given relative speed.
    void ContactDamage(bx::Object* other, float relativeSpeed, bx::Vec3 point);
    void Damage(int damage);
    void ShowDamage();
    void TweenSpriteColor(bx::Color fromColor, bx::Color toColor, float duration);
    void OnColorUpdated(bx::Color color);
    void ShowBone();
    void ShowTear();
    void ShowBloodTrail(StickmanPart* partConnect, bx::Vec3 localPos);

    void ClearSpring();
    void SetSpring(const PartSpring& spring);
    void SetSpring(float springForce, float damper);
    void SetSpring(const std::vector<PartSpring>& springs, const std::vector<float>& springsDurations);

    bool IsBroken() const { return _isBroken; }
    void SetBroken(bool on) { _isBroken = on; }
    float DamageMultiplier() const { return _damageMultiplier; }
    void SetDamageMultiplier(float m) { _damageMultiplier = m; }
    bx::HingeJoint* HingeJoint() const;
    void SetHingeJoint(bx::HingeJoint* hinge);
    Stickman* GetStickman() const { return _stickman.get(); }
    void SetStickman(Stickman* s);
    bx::RigidBody* RigidBody() const { return _rigidBody; }
    const PartSpring& restSpring() const { return _spring; }
    bx::Color spriteColor() const { return _currentColor; }
    bx::Object* boneObject() const { return _boneObject.get(); }
    bool alternating() const { return _alternating; }
    // Before the throw: how far the hinge's own zero lies from the template's arrangement; the
    // template's limits are shifted by it.
    void CaptureAngleOffset();
    float angleOffset() const { return _angleOffset; }

    std::string Name;

private:
    bx::Routine StartShowBone(float hitBlinkTime);
    bx::Routine Alternate(std::vector<PartSpring> springs, std::vector<float> durations);
    void StopAlternation();
    void ApplySpring(const PartSpring& s);

    bool _isBroken = false;
    float _damageMultiplier = 1.0f;
    bx::Color _color;
    bx::Color _currentColor;
    bx::Color _boneColor;
    bx::Ref<bx::Object> _boneObject;
    bx::Ref<bx::HingeJoint> _hingeJoint;
    bx::Ref<bx::Object> _bodyHit;
    bx::Ref<bx::Object> _boneBreak;
    bx::Ref<Stickman> _stickman;
    bx::RigidBody* _rigidBody = nullptr;
    PartSpring _spring;
    float _hitBlinkTime = 0.5f;
    float _hitFadeTime = 2.0f;
    bx::Color _damageColor{0.5f, 0.2f, 0.2f, 1};
    bool _alternating = false;  // the spring-alternation routine ("coro") runs
    uint64_t _fadeTween = 0;
    bx::JointLimits _templateLimits;
    float _templateAngle = 0;  // own turn relative to the connected segment in the template
    float _angleOffset = 0;
};

}  // namespace brondix
