#pragma once
// The ride the character may sit on. This header is the seam between the controller and the
// vehicle; the vehicle's own module fills in the body, wheels and breakable parts.
#include "engine/core/component.h"

namespace brondix {

class Vehicle : public bx::Component {
public:
    int vehicleID = -1;
    virtual void StartSimulate(float power) { (void)power; }
    virtual int TotalBreakCount() const { return 0; }
};

}  // namespace brondix
