/*
 * Looks its keys up through PlayerData on every call, so a changed entry shows at once; without a
 * store the defaults come back.
 */
#include "game/progress/game_settings.h"

#include "game/progress/player_data.h"

namespace brondix {

std::string GameSettings::StorePageUrl() { return PlayerData::GetString(kStorePageKey, kDefaultStorePage); }
std::string GameSettings::SupportMailDomain() {
    return PlayerData::GetString(kSupportMailDomainKey, kDefaultSupportMailDomain);
}
std::string GameSettings::AdServiceGameId() { return PlayerData::GetString(kAdServiceIdKey, kDefaultAdServiceId); }

}  // namespace brondix
