/*
 * Keeps a single settings object alive across scene changes and reachable through `instance`. The
 * language index is not a field of it but lives in the player record.
 */
#include "game/progress/game_config.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/device/device_services.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"

namespace brondix {

GameConfig* GameConfig::instance = nullptr;

int GameConfig::LanguageIndex() { return PlayerData::GetInt(keys::kLanguage, 0); }
void GameConfig::SetLanguageIndex(int index) { PlayerData::SetInt(keys::kLanguage, index); }

void GameConfig::OnCreate() {
    if (!instance) {
        instance = this;
        object()->world().KeepAcrossScenes(object());
    } else if (instance != this) {
        bx::Log().debug("GameConfig: a settings object already lives; \"{}\" removes itself", object()->name);
        // The function does not return here, so a surplus object still writes the language below;
        // the value comes from the device and not from the object.
        object()->world().Destroy(object());
    }
    // Rewritten at every start from the machine's language, never taken from an earlier run.
    SetLanguageIndex(GameDevice().IsRussian() ? 1 : 0);
}

void GameConfig::OnDestroy() {
    // The test matters when a surplus object is destroyed: without it, `instance` would be cleared
    // while the kept object still lives.
    if (instance == this) instance = nullptr;
}

void GameConfig::Read(bx::FieldReader& r) {
    r("sound", sound)("vibrate", vibrate)("slowMo", slowMo)("connectedMapID", connectedMapID)(
        "isLoadToLevels", isLoadToLevels);
}

}  // namespace brondix
