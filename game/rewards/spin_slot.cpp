/*
 * Turns prize data into what is shown or looked up: a slot's log line, the name and icon of a coin
 * amount, and the catalogue list of an item kind.
 */
#include "game/rewards/spin_slot.h"

#include <fmt/format.h>

namespace brondix {

std::string SpinSlot::ToString() const {
    return fmt::format("{}:{}:{}", SlotTypeName(sType), num, tempWinRate);
}

std::string CoinPrizeName(int coins) {
    return std::to_string(coins) + " 金币";
}

// The first match wins, so each limit belongs to the step below it: 1000 gives "coin (4)", 226 to
// 450 fall through to "coin (2)", and 225 gives "CoinIcon".
const char* CoinPrizeIcon(int coins) {
    if (coins > 1350) return "coin (1)";
    if (coins > 1000) return "coin (5)";
    if (coins > 800) return "coin (4)";
    if (coins > 450) return "coin (3)";
    if (coins < 226) return "CoinIcon";
    return "coin (2)";
}

CatalogueKind CatalogueKindOf(SLOT_TYPE t) {
    switch (t) {
        case SLOT_TYPE::CHARACTER: return CatalogueKind::Character;
        case SLOT_TYPE::VEHICLE: return CatalogueKind::Vehicle;
        case SLOT_TYPE::PROP: return CatalogueKind::Prop;
        default: return CatalogueKind::Map;
    }
}

}  // namespace brondix
