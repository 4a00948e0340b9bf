#include "game/level/level_host.h"

#include "game/level/prop_place.h"

namespace brondix {

void LevelHost::PlaceProp(int propID, PropPlace& place) { place.PlaceProp(GetProps(propID)); }

LevelHost& IdleLevelHost() {
    static LevelHost host;
    return host;
}

}  // namespace brondix
