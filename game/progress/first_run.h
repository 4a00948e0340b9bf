#pragma once
// The first-run set-up of the player record and the arrays it writes.
#include <cstdint>
#include <vector>

namespace brondix {

// Runs ProcNewPlayer when `IsFirstTime` is 0; any other store is left as it is. Checked and
// written as one transaction of the store.
void ProcPlayerPref();

// The set-up itself, in this order: `IsFirstTime` 1, 100 coins, ten character bytes with character
// 0 unlocked, twenty vehicle and twenty prop bytes all locked, thirty map entries with map 0 open
// at best 0, and the goal ladder at its start.
void ProcNewPlayer();

// What the menu does with the record as it starts, before anything reads it: the first-run set-up,
// then the daily renewal of the discounts against the device's local date.
void StartMenuProgress();

// `size` elements, element 0 `firstValue`, every other one `defaultValue`.
std::vector<uint8_t> CreateArray(uint8_t size, uint8_t defaultValue, uint8_t firstValue);
std::vector<int64_t> CreateLevelsArray(int size, int64_t defaultValue, int64_t firstValue);

}  // namespace brondix
