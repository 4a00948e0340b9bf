#include "game/progress/first_run.h"

#include <cstdint>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/progress/player_data.h"

namespace brondix {

void SeedFirstRun() {
    auto seed = [] {
        if (PlayerData::IsFirstTime() != 0) return;
        PlayerData::SetCoin(100);
        PlayerData::SetDolls({1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        PlayerData::SetVehicles(std::vector<uint8_t>(20, 0));
        PlayerData::SetProps(std::vector<uint8_t>(20, 0));
        std::vector<int64_t> best(30, -1);
        best[0] = 0;
        PlayerData::SetLevelBest(best);
        PlayerData::SetIsFirstTime(1);
    };
    // Checked and written as one: a second process starting on the same fresh file must not give
    // the starting coins again over coins the first has already credited.
    if (bx::SettingsStore* store = PlayerData::Store()) store->Atomically(seed);
    else seed();
}

}  // namespace brondix
