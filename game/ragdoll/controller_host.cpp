#include "game/ragdoll/stickman_host.h"

namespace brondix {

namespace {

// Until an attempt exists the body is idle: nothing is scored and no state runs.
class IdleHost : public StickmanHost {};

}  // namespace

StickmanHost& ControllerStickmanHost() {
    static IdleHost host;
    return host;
}

}  // namespace brondix
