#include "game/host/ad_manager.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "game/progress/game_settings.h"

namespace brondix {

AdManager* AdManager::instance = nullptr;

void AdManager::OnCreate() {
    if (instance && instance != this) {
        object()->world().Destroy(object());
        return;
    }
    instance = this;
    object()->world().KeepAcrossScenes(object());
    if (gameId.empty()) gameId = GameSettings::AdServiceGameId();
}

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::Read(bx::FieldReader& r) { r("gameId", gameId); }

void AdManager::ShowAd(std::function<void()> onSuccessEvent, const std::string& zone) {
    _onSuccess = std::move(onSuccessEvent);
    _zone = zone;
}

bx::Routine AdManager::WaitForAd() {
    auto& time = bx::engine().time;
    float saved = time.timeScale;
    time.timeScale = 0;
    co_await bx::NextFrame();
    time.timeScale = saved;
}

}  // namespace brondix
