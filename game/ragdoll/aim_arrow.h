#pragma once
// Turns the visible aim arrow so that it points away from the arrow's tail (the character's
// `ArrowStart`): the pose only moves the head.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace brondix {

class AimArrow : public bx::Component {
public:
    bx::Link<bx::Object> tail;

    void Read(bx::FieldReader& r) override { r("tail", tail); }
    void LateUpdate() override;
};

}  // namespace brondix
