#pragma once
// What the game asks of the machine it runs on: the user's language, a vibration, opening a web
// address, quitting, the calendar date and a real-time clock. Every effect has a seam (environment,
// spawner, hooks, a fixed "now") so tests observe it without touching the process or the desktop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/system_language.h"

namespace bx {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

class Device {
public:
    // Starts a program from its argument vector; false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    Device();
    explicit Device(EnvLookup env);

    // Lower-case language code from the locale ("ru"); empty for the C locale or none set.
    std::string SystemLanguage() const;
    bool IsRussian() const;

    // A desktop has no motor: a vibration is a debug line and the hook (a visual cue), counted.
    void Vibrate();
    void SetVibrateHook(std::function<void()> hook) { _onVibrate = std::move(hook); }
    int VibrationCount() const { return _vibrations; }

    // Hands an http:// or https:// address to xdg-open; anything else is refused with a warning.
    // True when the opener was started.
    bool OpenUrl(std::string_view url);
    void SetSpawner(Spawner spawner) { _spawn = std::move(spawner); }

    // Asks the main loop to end after the current frame.
    void Quit();
    void SetQuitHook(std::function<void()> hook) { _onQuit = std::move(hook); }
    bool QuitRequested() const { return _quitRequested; }

    // Wall-clock seconds since the epoch, or the fixed value set for tests.
    int64_t NowSeconds() const;
    void SetNow(std::optional<int64_t> secondsSinceEpoch) { _now = secondsSinceEpoch; }
    // The date of NowSeconds() in the local time zone.
    CalendarDate LocalDate() const;

    // Monotonic seconds since this object was made; never jumps with the wall clock.
    double RealTimeSeconds() const;

private:
    EnvLookup _env;
    Spawner _spawn;
    std::function<void()> _onVibrate;
    std::function<void()> _onQuit;
    std::optional<int64_t> _now;
    std::chrono::steady_clock::time_point _start;
    int _vibrations = 0;
    bool _quitRequested = false;
};

}  // namespace bx
