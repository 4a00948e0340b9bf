/*
 * Answers the game's requests to the machine through replaceable functions and values, falling
 * back on the real environment, process spawner and clocks.
 */
#include "engine/device/device_services.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/device/process_spawn.h"
#include "engine/device/url_policy.h"

namespace bx {

Device::Device() : Device(ProcessEnv) {}

Device::Device(EnvLookup env)
    : _env(std::move(env)), _spawn(SpawnDetached), _start(std::chrono::steady_clock::now()) {}

std::string Device::SystemLanguage() const { return bx::SystemLanguage(_env); }

bool Device::IsRussian() const { return SystemLanguage() == "ru"; }

void Device::Vibrate() {
    Log().debug("vibrate");
    ++_vibrations;
    if (_onVibrate) _onVibrate();
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log().warn("refused to open \"{}\": only plain http:// and https:// addresses are opened", EscapeForLog(url));
        return false;
    }
    Log().info("opening {}", url);
    // The address travels as one argument of its own, with no shell to interpret it. An empty
    // spawner counts as a failure to open.
    return _spawn && _spawn({"xdg-open", std::string(url)});
}

void Device::Quit() {
    _quitRequested = true;
    if (_onQuit) _onQuit();
}

// A fixed value also moves LocalDate, which builds on this, but not RealTimeSeconds.
int64_t Device::NowSeconds() const { return _now ? *_now : static_cast<int64_t>(std::time(nullptr)); }

CalendarDate Device::LocalDate() const {
    std::time_t t = static_cast<std::time_t>(NowSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

double Device::RealTimeSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

}  // namespace bx
