#pragma once
// A block that sinks to nothing in height and rises back, for ever, pausing before every leg. It
// is ground: a figure lying on it counts as touching ground.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "game/ragdoll/ground.h"

namespace brondix {

class Piston : public Ground {
public:
    float Time = 0.4f;    // seconds of one leg
    float Delay = 0.25f;  // pause before each leg
    bx::Vec3 localSclFirst{1, 1, 1};

    void Read(bx::FieldReader& r) override { r("Time", Time)("Delay", Delay); }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The colliders follow the squashed block before each step.
    void FixedUpdate() override;

private:
    bx::Vec3 _shapedScale{1, 1, 1};
};

}  // namespace brondix
