/*
 * Ties each vehicle component class to the type string by which a template's JSON asks for it,
 * such as "VehicleWheel".
 */
#include "game/vehicle/vehicle_components.h"

#include "engine/core/templates.h"
#include "game/vehicle/vehicle.h"

namespace brondix {

void RegisterVehicleComponents() {
    auto& reg = bx::ComponentRegistry::Global();
    reg.Register<Vehicle>("Vehicle");
    reg.Register<VehiclePart>("VehiclePart");
    reg.Register<VehicleWheel>("VehicleWheel");
    reg.Register<EngineAudio>("EngineAudio");
}

}  // namespace brondix
