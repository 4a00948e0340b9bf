#include "game/progress/first_run.h"

#include "game/progress/player_data.h"

namespace brondix {

void SeedFirstRun() {
    if (PlayerData::IsFirstTime() != 0) return;
    PlayerData::SetCoin(100);
    PlayerData::SetDolls(PlayerData::FirstRunDolls());
    PlayerData::SetVehicles(PlayerData::FirstRunVehicles());
    PlayerData::SetProps(PlayerData::FirstRunProps());
    PlayerData::SetLevelBest(PlayerData::FirstRunLevelBest());
    PlayerData::SetIsFirstTime(1);
}

}  // namespace brondix
