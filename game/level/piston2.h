#pragma once
// A block that slides between where it stands and a far point, for ever, pausing before every
// leg. The far point's offset is scaled by its parent's width, so a mirrored or stretched group
// keeps its blocks in step.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace brondix {

class Piston2 : public bx::Component {
public:
    bx::Vec3 moveTo{};     // offset of the far point
    float timemove = 0.45f;  // seconds of one leg

    void Read(bx::FieldReader& r) override { r("moveTo", moveTo)("timemove", timemove); }
    void OnCreate() override;
};

}  // namespace brondix
