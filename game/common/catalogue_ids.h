#pragma once
// The id ranges of the catalogue. An id indexes its kind's unlock array directly; -1 is "none"
// for vehicles and props and has no slot.

namespace brondix {

struct CatalogueIds {
    static constexpr int CHARACTER_COUNT = 5;  // 0 to 4
    static constexpr int VEHICLE_COUNT = 19;   // 0 to 18
    static constexpr int PROP_COUNT = 10;      // 0 to 9
    static constexpr int MAP_COUNT = 22;       // 0 to 21
    static constexpr int NO_VEHICLE = -1;
    static constexpr int NO_PROP = -1;

    static constexpr bool IsCharacter(int id) { return id >= 0 && id < CHARACTER_COUNT; }
    static constexpr bool IsMap(int id) { return id >= 0 && id < MAP_COUNT; }
    // Vehicle and prop ids include "none".
    static constexpr bool IsVehicle(int id) { return id >= NO_VEHICLE && id < VEHICLE_COUNT; }
    static constexpr bool IsProp(int id) { return id >= NO_PROP && id < PROP_COUNT; }
};

}  // namespace brondix
