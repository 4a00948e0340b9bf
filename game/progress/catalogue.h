#pragma once
// The catalogue: every character, vehicle, prop and map with its name, icon, list price and buy
// type, read from content/catalogue/<kind>.json. The list order of a file is the order its tiles
// are shown in.
//
// Names: a character, vehicle or prop names its text key (the shop shows the key's text in the
// player's language); a map carries its display name as it stands. Icons are sprite names; an
// empty one means no picture. For a VIDEO item the price is the number of videos needed.
//
// A damaged or missing file is logged once; what it cannot give reads as an unknown item: no name,
// no icon, and INAPP, so nothing is ever handed out or sold by mistake and no stored progress is
// touched.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/shop_types.h"

namespace brondix {

enum class CatalogueKind : int { Character = 0, Vehicle = 1, Prop = 2, Map = 3 };

struct CatalogueItem {
    int id = 0;
    std::string name;
    std::string icon;
    int price = 0;
    SHOP_BUY_TYPE buyType = SHOP_BUY_TYPE::INAPP;
    bool known = false;  // false: the id has no entry in the catalogue
};

class Catalogue {
public:
    // The items of a kind in list order.
    static const std::vector<CatalogueItem>& Items(CatalogueKind kind);
    // The entry of an id, or an unknown item (see above).
    static CatalogueItem Item(CatalogueKind kind, int id);

    // The content name of a kind's file ("catalogue/maps").
    static std::string File(CatalogueKind kind);
    // The ids a kind may hold: characters 0 to 4, vehicles -1 to 18 without 17, props -1 to 9,
    // maps 0 to 21 (-1 is "none" for vehicles and props).
    static bool IsId(CatalogueKind kind, int id);
    // Every id of a kind, in order; each must have an entry.
    static std::vector<int> Ids(CatalogueKind kind);

    // Reads the files again, from the content folder in use now.
    static void Reload();
};

CatalogueKind KindOf(ShopType type);

// Every fault of a catalogue document, each naming `file` and the JSON path inside it. `isNameKey`
// tells whether a name is one of the game's text keys (maps carry display names and skip it).
std::vector<std::string> CheckCatalogueDocument(const nlohmann::json& doc, const std::string& file, CatalogueKind kind,
                                                const std::function<bool(std::string_view)>& isNameKey);

}  // namespace brondix
