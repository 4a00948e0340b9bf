#pragma once
// A conveyor belt: its two wheels turn, a segment landing on it is grazed once, and everything
// lying on it is carried along the belt.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brondix {

class BangChuyen : public bx::Component {
public:
    // 1: carries to the belt's right and turns the wheels clockwise; -1 the other way.
    int side = 1;
    float _force = 450;
    int _damage = 50;
    // Wheel turning rate, degrees per second.
    float xoaySpeed = 180;
    bx::Link<bx::Object> banhrang1, banhrang2;
    // Drawing only: an object whose children (the belt's cleats) run along the belt at the
    // wheels' rim speed, wrapping round over `beltLength`; none: nothing runs.
    bx::Link<bx::Object> belt;
    float beltLength = 0;
    float wheelRadius = 0.3f;

    void Read(bx::FieldReader& r) override;
    void FixedUpdate() override;
    void Update() override;
    void OnContactBegin(const bx::Contact& contact) override;
    void OnContactStay(const bx::Contact& contact) override;
};

}  // namespace brondix
