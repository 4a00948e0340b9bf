/*
 * Keeps one discounted item per kind for a day, stored as an "id:pct" text in the player record.
 * RenewDailyDiscounts clears the choices when the date moves forward and should run before a list
 * is shown. ChooseDayDiscount then draws an item only if the text holds none, so later showings
 * that day read back the same one.
 */
#include "game/progress/discount.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device_services.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

const char* NameOf(DiscountKind kind) {
    switch (kind) {
        case DiscountKind::Map: return keys::kDiscountMap;
        case DiscountKind::Character: return keys::kDiscountCharacter;
        case DiscountKind::Vehicle: return keys::kDiscountVehicle;
    }
    return keys::kDiscountMap;
}

std::string ReadText(DiscountKind kind) {
    switch (kind) {
        case DiscountKind::Map: return PlayerData::DiscountMap();
        case DiscountKind::Character: return PlayerData::DiscountCharacter();
        case DiscountKind::Vehicle: return PlayerData::DiscountVehicle();
    }
    return keys::kDefaultDiscount;
}

void WriteText(DiscountKind kind, const std::string& text) {
    switch (kind) {
        case DiscountKind::Map: PlayerData::SetDiscountMap(text); break;
        case DiscountKind::Character: PlayerData::SetDiscountCharacter(text); break;
        case DiscountKind::Vehicle: PlayerData::SetDiscountVehicle(text); break;
    }
}

std::string TextOf(int id, int pct) {
    return std::to_string(id) + ":" + std::to_string(pct);
}

}  // namespace

Date LocalToday() {
    bx::CalendarDate d = GameDevice().LocalDate();
    return Date{d.day, d.month, d.year};
}

bool RenewDailyDiscounts(const Date& today) {
    // A damaged day reads as its default, long past: the discounts then start afresh today.
    const Date last = PlayerData::DiscountDay().value();
    // An equal day also stops here, so a second start on the same day keeps the choices already
    // made.
    if (!IsEarlier(last, today)) return false;
    PlayerData::SetDiscountDay(today);
    // The negative id is what makes ChooseDayDiscount draw again.
    const std::string none = "-1:" + std::to_string(0);
    PlayerData::SetDiscountMap(none);
    PlayerData::SetDiscountCharacter(none);
    PlayerData::SetDiscountVehicle(none);
    return true;
}

DayDiscount ParseDiscountText(const std::string& text) {
    DayDiscount d;
    auto fields = SplitFields(text);
    if (fields.size() != 2) return d;
    auto id = ParseInt32(fields[0]), pct = ParseInt32(fields[1]);
    // Both numbers must read before either is used: "3:x" gives -1:0, not id 3 with no percentage.
    if (!id || !pct) return d;
    d.id = id.value();
    d.pct = pct.value();
    return d;
}

std::vector<int> DiscountCandidates(DiscountKind kind, const std::vector<DiscountTile>& tiles) {
    std::vector<int> out;
    if (kind == DiscountKind::Map) {
        // A best of 0 means the map is already open, so only -1 qualifies. The test for a negative
        // id comes before the cast to size_t, which would turn it into a huge index.
        const std::vector<int64_t> best = PlayerData::LevelBest().value();
        for (const auto& t : tiles)
            if (t.buyType == SHOP_BUY_TYPE::COIN && t.id >= 0 && size_t(t.id) < best.size() && best[size_t(t.id)] == -1)
                out.push_back(t.id);
        return out;
    }
    const bool characters = kind == DiscountKind::Character;
    const std::vector<uint8_t> bytes = characters ? PlayerData::Dolls().value() : PlayerData::Vehicles().value();
    for (const auto& t : tiles) {
        // Character 0 is never a candidate, while vehicle 0 can be: the first run unlocks the
        // former and leaves the latter locked.
        const bool idOk = characters ? t.id > 0 : t.id != -1;
        if (t.buyType == SHOP_BUY_TYPE::COIN && idOk && t.id >= 0 && size_t(t.id) < bytes.size() &&
            bytes[size_t(t.id)] == 0)
            out.push_back(t.id);
    }
    return out;
}

DayDiscount ChooseDayDiscount(DiscountKind kind, const std::vector<DiscountTile>& tiles, bx::Random& random) {
    DayDiscount d = ParseDiscountText(ReadText(kind));
    // Only the id is drawn; the percentage is carried over from the text. A stored "-1:25" with
    // item 3 drawn becomes "3:25", and the rate is 0.25.
    if (d.id < 0) {
        const std::vector<int> candidates = DiscountCandidates(kind, tiles);
        if (kind == DiscountKind::Vehicle)
            for (int id : candidates) bx::Log().debug("discount candidate vehicle {}", id);
        if (!candidates.empty()) {
            // Relies on Range leaving out its upper bound, since the result is used directly as an
            // index.
            d.id = candidates[size_t(random.Range(0, int(candidates.size())))];
            const std::string text = TextOf(d.id, d.pct);
            WriteText(kind, text);
            if (kind != DiscountKind::Vehicle) bx::Log().debug("{} = {}", NameOf(kind), text);
        }
    }
    d.rate = float(d.pct) / 100.0f;
    // Only the rate is reset: a stored 150 still comes back in `pct`, but with a rate of 0, so
    // prices must be worked out from `rate`.
    if (d.pct < 0 || d.pct > 100) {
        // A negative price would pay the buyer; above the list price is no discount.
        bx::Log().warn("{}: a discount of {} % is not from 0 to 100; the list prices stand", NameOf(kind), d.pct);
        d.rate = 0.f;
    }
    return d;
}

DayDiscount ChooseShopDiscount(ShopType type, const std::vector<DiscountTile>& tiles, bx::Random& random) {
    switch (type) {
        case ShopType::Charater: return ChooseDayDiscount(DiscountKind::Character, tiles, random);
        case ShopType::Vehicle: return ChooseDayDiscount(DiscountKind::Vehicle, tiles, random);
        case ShopType::Prop: break;
    }
    // Props get id -1 with rate 0, so RateOf gives 0 for every tile, including one whose own id is
    // -1.
    return DayDiscount{};
}

}  // namespace brondix
