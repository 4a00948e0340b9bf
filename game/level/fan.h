#pragma once
// Fan blades turning at a steady rate. The fan pushes nothing itself; a wind beside it does.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brondix {

class Fan : public bx::Component {
public:
    float RotateSpeed = 200;  // degrees per second about z

    void Read(bx::FieldReader& r) override { r("RotateSpeed", RotateSpeed); }
    void Update() override;
};

}  // namespace brondix
