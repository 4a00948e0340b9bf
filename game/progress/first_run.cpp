#include "game/progress/first_run.h"

#include "engine/store/settings_store.h"
#include "game/progress/player_data.h"

namespace brondix {

void SeedFirstRun() {
    auto seed = [] {
        if (PlayerData::IsFirstTime() != 0) return;
        PlayerData::SetCoin(100);
        PlayerData::SetDolls(PlayerData::FirstRunDolls());
        PlayerData::SetVehicles(PlayerData::FirstRunVehicles());
        PlayerData::SetProps(PlayerData::FirstRunProps());
        PlayerData::SetLevelBest(PlayerData::FirstRunLevelBest());
        PlayerData::SetIsFirstTime(1);
    };
    // Checked and written as one: a second process starting on the same fresh file must not give
    // the starting coins again over coins the first has already credited.
    if (bx::SettingsStore* store = PlayerData::Store()) store->Atomically(seed);
    else seed();
}

}  // namespace brondix
