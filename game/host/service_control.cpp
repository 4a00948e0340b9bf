#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/host/ad_manager.h"

namespace brondix {

ServiceControl* ServiceControl::instance = nullptr;

void ServiceControl::OnCreate() {
    if (instance && instance != this) {
        object()->world().Destroy(object());
        return;
    }
    instance = this;
    object()->world().KeepAcrossScenes(object());
}

void ServiceControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ServiceControl::Start() { bx::Log().info("Fetching data..."); }

}  // namespace brondix
