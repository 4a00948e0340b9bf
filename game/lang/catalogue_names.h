#pragma once
// The names the shop, the level list and the prize display show for a catalogue item.
#include <string>

#include "game/progress/catalogue.h"

namespace brondix {

// A character, vehicle or prop: the text of its name key in language `langid`; a map: its display
// name as it stands. An id without a name gives an empty name.
std::string CatalogueName(CatalogueKind kind, int id, int langid);

// A shop tile's name by its type (0 character, 1 vehicle, 2 prop); any other type gives an empty name.
std::string ShopItemName(int type, int id, int langid);

}  // namespace brondix
