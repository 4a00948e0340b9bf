#pragma once
// One slot of the prize wheel and what a prize shows when it is granted.
#include <string>

#include "game/common/shop_types.h"
#include "game/progress/catalogue.h"

namespace brondix {

struct SpinSlot {
    SLOT_TYPE sType = SLOT_TYPE::COIN;
    // COIN: the coins; the other kinds: the item drawn for the coming spin, -1 when none is left.
    int num = 0;
    float winrate = 0;      // base chance, percent
    float transfrom = 0;    // the slot's place: degrees counter-clockwise from the wheel's top
    bool lightUp = false;   // the slot's highlight is shown
    float tempWinRate = 0;  // chance for the coming spin, percent

    // "COIN:500:14.5" (the debug log's line).
    std::string ToString() const;
};

// The prize display of a coin prize: the amount and " 金币", and the pile that fits the amount.
std::string CoinPrizeName(int coins);
const char* CoinPrizeIcon(int coins);

// The catalogue list an item slot draws from (a coin slot has none: Map is returned, never read).
CatalogueKind CatalogueKindOf(SLOT_TYPE t);

}  // namespace brondix
