#pragma once
// The arrow turret prop: a fixed pack of arrows, children of it, fired one after another along
// their own −x axes when a ragdoll segment enters the launcher's trigger volume (its own
// collider). Vehicle parts do not set it off; it fires once per activation, and every activation
// puts the pack back where the template placed it.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/level/props.h"

namespace brondix {

class Arrow;

class ArrowsLauncher : public Props {
public:
    // Paths of the pack's arrows below the launcher, in firing order (none given: every arrow
    // among the launcher's children, in child order).
    std::vector<std::string> pack;
    std::vector<bx::Ref<Arrow>> _pack;
    float _arrowsDelay = 0.25f;
    std::vector<bx::Vec3> _packPos;
    std::vector<bx::Vec3> _packRot;

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(bx::Collider& other) override;

    bool armed() const;

private:
    bx::Routine Fire();
};

}  // namespace brondix
