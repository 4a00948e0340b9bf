#include "game/host/register_host.h"

#include "engine/core/templates.h"
#include "game/host/ad_manager.h"
#include "game/host/simulated_video.h"
#include "game/host/visibility_switches.h"

namespace brondix {

void RegisterHostComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<EmailManager>("EmailManager");
    r.Register<MoreGameManager>("MoreGameManager");
    r.Register<PolicyManager>("PolicyManager");
    r.Register<AdManager>("AdManager");
    r.Register<ServiceControl>("ServiceControl");
    r.Register<SimulatedVideo>("SimulatedVideo");
}

}  // namespace brondix
