#pragma once
// A big bouncing ball: whenever it lands on anything but the figure it leaps straight up again,
// keeping its sideways speed, so it hops about the level; the figure it lands on only stops it.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brondix {

class FitBallBouncy : public bx::Component {
public:
    float _bounceForce = 250;

    void Read(bx::FieldReader& r) override { r("_bounceForce", _bounceForce); }
    void OnContactBegin(const bx::Contact& contact) override;
};

}  // namespace brondix
