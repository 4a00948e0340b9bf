#pragma once
// How the catalogue classifies items and prizes: the kind of a lucky-spin prize, how a locked tile
// is unlocked, and which list a shop panel shows. The values are stored and compared as numbers.

namespace brondix {

enum class SLOT_TYPE : int { COIN = 0, CHARACTER = 1, VEHICLE = 2, PROP = 3, MAP = 4 };

// COIN: bought with coins after a confirmation. VIDEO: unlocked by a number of rewarded videos,
// which the tile's price field then counts. INAPP: shown locked; selecting it does nothing.
enum class SHOP_BUY_TYPE : int { COIN = 0, VIDEO = 1, INAPP = 2 };

// The shop panel's enumeration; the panel itself names it as ShopUI::ShopType.
enum class ShopType : int { Charater = 0, Vehicle = 1, Prop = 2 };

constexpr const char* BuyTypeName(SHOP_BUY_TYPE t) {
    switch (t) {
        case SHOP_BUY_TYPE::COIN: return "COIN";
        case SHOP_BUY_TYPE::VIDEO: return "VIDEO";
        case SHOP_BUY_TYPE::INAPP: return "INAPP";
    }
    return "?";
}

constexpr const char* SlotTypeName(SLOT_TYPE t) {
    switch (t) {
        case SLOT_TYPE::COIN: return "COIN";
        case SLOT_TYPE::CHARACTER: return "CHARACTER";
        case SLOT_TYPE::VEHICLE: return "VEHICLE";
        case SLOT_TYPE::PROP: return "PROP";
        case SLOT_TYPE::MAP: return "MAP";
    }
    return "?";
}

}  // namespace brondix
