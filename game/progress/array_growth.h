#pragma once
// Growing the stored unlock arrays when a list offers more items than they hold: the new slots are
// locked. Arrays are never shortened.
#include <cstdint>
#include <vector>

#include "game/common/shop_types.h"

namespace brondix {

// A copy of `input` lengthened by `extendSize` elements, each -1 (maps) or 0 (items); a size of 0
// or less gives the copy unchanged.
std::vector<int64_t> ExtendArray(const std::vector<int64_t>& input, int extendSize);
std::vector<uint8_t> ExtendArray(const std::vector<uint8_t>& input, int extendSize);

// Before the level list is drawn: a stored `LevelBest` shorter than `tiles` is lengthened and
// stored. Returns the array as stored afterwards.
std::vector<int64_t> GrowLevelBest(int tiles);

// Before a shop panel is drawn: the unlock array of its type (`Dolls`, `Vehicles`, `Props`),
// lengthened and stored when shorter than `tiles`. Returns the array the showing uses.
std::vector<uint8_t> GrowUnlockArray(ShopType type, int tiles);

// The unlock array of a shop type as stored, and storing it.
std::vector<uint8_t> UnlockArray(ShopType type);
void SetUnlockArray(ShopType type, const std::vector<uint8_t>& array);

}  // namespace brondix
