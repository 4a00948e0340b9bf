#pragma once
// Pendulums: an object swinging to and fro about its depth axis. The swinger's swing is centred
// on its parent's tilt, so a tilted arm swings about its own slant.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brondix {

class Pendulum : public bx::Component {
public:
    float Time = 2;      // seconds of one swing
    float zAmount = 30;  // amplitude, degrees

    void Read(bx::FieldReader& r) override { r("Time", Time)("zAmount", zAmount); }
    void OnCreate() override;

protected:
    // The world turn the swing heads for first.
    virtual float TargetAngle() const { return zAmount; }
};

class Swinger : public Pendulum {
public:
    Swinger() { zAmount = 20; }

protected:
    float TargetAngle() const override;
};

}  // namespace brondix
