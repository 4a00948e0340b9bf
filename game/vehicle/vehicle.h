#pragma once
// The ride the character may sit on, as the controller drives it: its id, the start of its motors
// at the throw and the count of its broken parts. The body, wheels and breakable parts fill it in.
#include "engine/core/component.h"
#include "game/common/catalogue_ids.h"

namespace brondix {

class Vehicle : public bx::Component {
public:
    int vehicleID = CatalogueIds::NO_VEHICLE;
    virtual void StartSimulate(float power) { (void)power; }
    virtual int TotalBreakCount() const { return 0; }
};

}  // namespace brondix
