#pragma once
// The host application's activity: called by method name, it answers (or not) later by calling a
// named method on a named scene object. The game never waits for it and survives any failure.
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace bx {
class Object;
}

namespace brondix {

struct HostCall {
    std::string method;
    std::vector<std::string> args;
    // The object that made the call; replies "on that tile" go back to it. May be gone by then.
    bx::Ref<bx::Object> caller;
};

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // May throw; the bridge catches everything.
    virtual void Call(const HostCall& call) = 0;
};

// The process-wide host. Without one, calls are only logged.
void UseHostActivity(HostActivity* host);
HostActivity* CurrentHostActivity();

// Logs "AD" ("zz" before "CashVideoInGame") and makes the call; any failure is logged and
// ignored. Returns at once: a reply, if any, comes as a named message in a later frame.
void CallHost(const std::string& method, bx::Object* caller = nullptr, std::vector<std::string> args = {});

// The log line written before a call of this method.
const char* HostLogLine(const std::string& method);

}  // namespace brondix
