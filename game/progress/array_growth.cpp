/*
 * Brings the stored progress arrays up to the number of tiles a list is about to show, and routes
 * each shop type to its own array in the player record. Both growers load a copy from PlayerData,
 * pad the end, write it back only if it was too short, and return that copy to the caller.
 */
#include "game/progress/array_growth.h"

#include "engine/core/log.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

template <class T>
std::vector<T> Extended(const std::vector<T>& input, int extendSize, T value) {
    std::vector<T> out = input;
    // The sign test has to come before the cast: a negative size turned into size_t would ask for
    // an enormous insert.
    if (extendSize > 0) out.insert(out.end(), size_t(extendSize), value);
    return out;
}

const char* KeyOf(ShopType type) {
    switch (type) {
        case ShopType::Charater: return keys::kDolls;
        case ShopType::Vehicle: return keys::kVehicles;
        case ShopType::Prop: return keys::kProps;
    }
    return keys::kProps;
}

}  // namespace

std::vector<int64_t> ExtendArray(const std::vector<int64_t>& input, int extendSize) {
    // The filler is -1 because DiscountCandidates takes exactly that value as a locked map, while
    // 0 is what the first run gives the open map 0.
    return Extended<int64_t>(input, extendSize, -1);
}

std::vector<uint8_t> ExtendArray(const std::vector<uint8_t>& input, int extendSize) {
    return Extended<uint8_t>(input, extendSize, 0);
}

// The reads never fail (a damaged text is repaired as it is read); value() is safe.
std::vector<int64_t> GrowLevelBest(int tiles) {
    std::vector<int64_t> best = PlayerData::LevelBest().value();
    if (int64_t(best.size()) < tiles) {
        bx::Log().debug("LevelBest grows from {} to {} maps", best.size(), tiles);
        best = ExtendArray(best, tiles - int(best.size()));
        PlayerData::SetLevelBest(best);
    }
    return best;
}

std::vector<uint8_t> UnlockArray(ShopType type) {
    switch (type) {
        case ShopType::Charater: return PlayerData::Dolls().value();
        case ShopType::Vehicle: return PlayerData::Vehicles().value();
        case ShopType::Prop: return PlayerData::Props().value();
    }
    return {};
}

void SetUnlockArray(ShopType type, const std::vector<uint8_t>& array) {
    switch (type) {
        case ShopType::Charater: PlayerData::SetDolls(array); break;
        case ShopType::Vehicle: PlayerData::SetVehicles(array); break;
        case ShopType::Prop: PlayerData::SetProps(array); break;
    }
}

std::vector<uint8_t> GrowUnlockArray(ShopType type, int tiles) {
    std::vector<uint8_t> array = UnlockArray(type);
    // Compared as int64_t so that a negative count stays negative and changes nothing. With 20
    // bytes stored and 23 tiles, three zero bytes are appended and the existing 20 keep their
    // places.
    if (int64_t(array.size()) < tiles) {
        bx::Log().debug("{} grows from {} to {} items", KeyOf(type), array.size(), tiles);
        array = ExtendArray(array, tiles - int(array.size()));
        SetUnlockArray(type, array);
    }
    return array;
}

}  // namespace brondix
