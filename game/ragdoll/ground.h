#pragma once
// Marker of ground surfaces: contacts with an object that carries it count as touching ground.
#include "engine/core/component.h"

namespace brondix {

class Ground : public bx::Component {};

}  // namespace brondix
