#include "game/host/host_activity.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace brondix {

namespace {
HostActivity* g_host = nullptr;
}

void UseHostActivity(HostActivity* host) { g_host = host; }
HostActivity* CurrentHostActivity() { return g_host; }

const char* HostLogLine(const std::string& method) { return method == "CashVideoInGame" ? "zz" : "AD"; }

void CallHost(const std::string& method, bx::Object* caller, std::vector<std::string> args) {
    bx::Log().debug("{}", HostLogLine(method));
    if (!g_host) {
        bx::Log().debug("host call \"{}\": no host activity", method);
        return;
    }
    try {
        g_host->Call(HostCall{method, std::move(args), bx::Ref<bx::Object>(caller)});
    } catch (const std::exception& e) {
        bx::Log().warn("host call \"{}\" failed and is ignored: {}", method, e.what());
    } catch (...) {
        bx::Log().warn("host call \"{}\" failed and is ignored", method);
    }
}

}  // namespace brondix
