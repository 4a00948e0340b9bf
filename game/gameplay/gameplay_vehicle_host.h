#pragma once
// The vehicle's host in the gameplay scene: score and goals go to the gameplay controller of the
// loaded scene (without one nothing counts), the sound switch comes from the settings object,
// crash sounds play the synthesised clip sets and effects go to the controller's particles.
#include "game/vehicle/vehicle_host.h"

namespace brondix {

VehicleHost& GameplayVehicleHost();

}  // namespace brondix
