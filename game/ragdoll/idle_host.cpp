/*
 * Supplies one shared default StickmanHost, created on the first call.
 */
#include "game/ragdoll/stickman_host.h"

namespace brondix {

StickmanHost& IdleStickmanHost() {
    static StickmanHost host;
    return host;
}

}  // namespace brondix
