/*
 * Prepares the player record when the menu starts: a fresh record gets its starting values once,
 * then the day's discounts are renewed. The `IsFirstTime` value decides, with 0 meaning that the
 * set-up has not run.
 */
#include "game/progress/first_run.h"

#include "engine/store/settings_store.h"
#include "game/progress/discount.h"
#include "game/progress/player_data.h"

namespace brondix {

std::vector<uint8_t> CreateArray(uint8_t size, uint8_t defaultValue, uint8_t firstValue) {
    std::vector<uint8_t> array(size, defaultValue);
    // A size of 0 gives an empty array, and `firstValue` is then unused.
    if (!array.empty()) array[0] = firstValue;
    return array;
}

std::vector<int64_t> CreateLevelsArray(int size, int64_t defaultValue, int64_t firstValue) {
    std::vector<int64_t> array(size_t(size > 0 ? size : 0), defaultValue);
    if (!array.empty()) array[0] = firstValue;
    return array;
}

void ProcNewPlayer() {
    PlayerData::SetIsFirstTime(1);
    PlayerData::SetCoin(100);
    // The arrays are longer than the catalogue's ids need (characters end at 4, for example),
    // which leaves room before GrowUnlockArray has to lengthen them.
    PlayerData::SetDolls(CreateArray(10, 0, 1));
    PlayerData::SetVehicles(CreateArray(20, 0, 0));
    PlayerData::SetProps(CreateArray(20, 0, 0));
    PlayerData::SetLevelBest(CreateLevelsArray(30, -1, 0));
    PlayerData::SetCurrentLevelGoal(0);
    PlayerData::SetCurrentLevelProgress(1);
    PlayerData::SetCurrentLevelIsOnce(0);
    PlayerData::SetCurrentLevelPlayedAmount(0);
    PlayerData::SetTemporaryPlayedAmount(0);
}

void ProcPlayerPref() {
    // The flag is read inside the function handed to the store, so the check and the writes belong
    // to the same transaction.
    auto setUp = [] {
        if (PlayerData::IsFirstTime() == 0) ProcNewPlayer();
    };
    // A second process starting on the same fresh file must not give the starting coins again
    // over coins the first has already credited.
    if (bx::SettingsStore* store = PlayerData::Store()) store->Atomically(setUp);
    else setUp();
}

void StartMenuProgress() {
    ProcPlayerPref();
    RenewDailyDiscounts(LocalToday());
}

}  // namespace brondix
