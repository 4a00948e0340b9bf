/*
 * Holds the host defaults that need code: a prop id becomes a template for the place, and a hazard
 * resolves its host when it asks.
 */
#include "game/level/level_host.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/level/map.h"
#include "game/level/prop_place.h"

namespace brondix {

void LevelHost::PlaceProp(int propID, PropPlace& place) { place.PlaceProp(GetProps(propID)); }

LevelHost& IdleLevelHost() {
    static LevelHost host;
    return host;
}

LevelHost& LevelHostLink::Get(const bx::Component& hazard) {
    if (_given) return *_given;
    // A search that finds no level is repeated at the next call.
    if (!_map && hazard.object()) _map = bx::Ref<Map>(hazard.object()->world().FindComponent<Map>());
    return _map ? _map->host() : IdleLevelHost();
}

}  // namespace brondix
