#pragma once
// Registers the vehicle's component types with the template loader.

namespace brondix {

void RegisterVehicleComponents();

}  // namespace brondix
