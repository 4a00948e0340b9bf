#pragma once
// Turning an object in the plane of play, shared by the blades, fans and wheels of the hazards.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace brondix {

// Adds `degrees` (counter-clockwise positive) to the object's local turn about z.
inline void TurnLocalZ(bx::Object& o, float degrees) {
    o.transform.SetLocalRotation(bx::Quat::Euler(0, 0, degrees) * o.transform.localRotation());
}

}  // namespace brondix
