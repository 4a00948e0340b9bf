/*
 * Returns the device handed over, or a default one built on the first call that finds none.
 */
#include "game/progress/game_device.h"

#include "engine/device/device_services.h"

namespace brondix {

namespace {
bx::Device* g_device = nullptr;
}

void UseGameDevice(bx::Device* device) { g_device = device; }

bx::Device& GameDevice() {
    if (g_device) return *g_device;
    static bx::Device fallback;
    return fallback;
}

}  // namespace brondix
