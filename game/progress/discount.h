#pragma once
// The discount of the day: once a day the three discount texts start again at "-1:0"; the first
// showing of a list afterwards picks one locked, coin-priced item of its kind, and the stored
// percentage of that text is its rate for the rest of the day.
#include <string>
#include <vector>

#include "game/common/shop_types.h"
#include "game/progress/text_codec.h"

namespace bx {
class Random;
}

namespace brondix {

enum class DiscountKind : int { Map = 0, Character = 1, Vehicle = 2 };

// One tile as the choice sees it.
struct DiscountTile {
    int id = 0;
    SHOP_BUY_TYPE buyType = SHOP_BUY_TYPE::COIN;
};

// The discount in force: the item id (-1 none) and its percentage; `rate` is pct / 100 as a float,
// or 0 for a percentage outside 0 to 100.
struct DayDiscount {
    int id = -1;
    int pct = 0;
    float rate = 0.f;
    // The rate a tile of this id gets: the day's rate for the discounted id, else 0.
    float RateOf(int tileId) const { return tileId == id ? rate : 0.f; }
};

// The local calendar date of the device in use.
Date LocalToday();

// When `DiscountDay` is earlier than `today`: stores today and "-1:0" in the three discount texts.
// Otherwise nothing changes (a clock set back keeps the old choice). True when it renewed.
bool RenewDailyDiscounts(const Date& today);

// The candidates of a kind, in list order: maps whose `LevelBest` entry is exactly -1; characters
// above 0 and vehicles other than -1 whose unlock byte is 0; in every kind only COIN tiles. A tile
// whose id lies beyond the stored array is not a candidate.
std::vector<int> DiscountCandidates(DiscountKind kind, const std::vector<DiscountTile>& tiles);

// Reads the kind's discount text; with no id chosen yet, draws one candidate uniformly and stores
// the choice (with no candidate the text keeps -1 and the choice waits for the next showing).
DayDiscount ChooseDayDiscount(DiscountKind kind, const std::vector<DiscountTile>& tiles, bx::Random& random);

// The discount a shop panel applies: the day's choice for characters and vehicles, none for props.
DayDiscount ChooseShopDiscount(ShopType type, const std::vector<DiscountTile>& tiles, bx::Random& random);

// "id:pct" as stored; a text that does not read gives -1:0.
DayDiscount ParseDiscountText(const std::string& text);

}  // namespace brondix
