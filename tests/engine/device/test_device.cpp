/*
 * Checks bx::Device with its surroundings replaced: the environment, the process spawner, the
 * clock and the hooks are handed in, so no browser starts and the machine's locale has no say.
 * Most tests are tables that build a fresh device for each row, so nothing carries over between
 * rows. The time zone is the exception, being process-wide state that a scoped helper sets and
 * puts back. Two tests read real clocks and therefore compare against generous bounds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device_services.h"
#include "engine/device/url_policy.h"

namespace {

using Env = std::map<std::string, std::string>;

// The returned function holds its own copy of the map, so a temporary such as the one in
// Lookup({}) may die at once. An unset variable reads as an empty string, just like one set to
// nothing.
bx::EnvLookup Lookup(const Env& env) {
    return [env](const char* name) {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    };
}

// A device whose opener only records what it was asked to start.
struct RecordingDevice {
    // The spawner keeps a pointer to this object, so a RecordingDevice has to stay where it was
    // built and must not be copied or moved.
    RecordingDevice() {
        device.SetSpawner([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return true;
        });
    }
    bx::Device device{Lookup({})};
    std::vector<std::vector<std::string>> calls;
};

// Sets TZ for one test and restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. The
        // tzset call that follows makes the C library read the new zone.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty if TZ was not set at all, which the destructor restores by unsetting it; an empty TZ
    // is a different setting.
    std::optional<std::string> _old;
};

TEST(Device, SystemLanguageFollowsTheLocaleVariables) {
    struct Case {
        Env env;
        std::string language;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty value falls through to the
    // next one. A value of C does not: with LC_ALL=C the Russian LANG is ignored and the language
    // is empty.
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "ru_UA"}, {"LANG", "zh_CN.UTF-8"}}, "ru"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru"}}, "ru"},
        {{{"LANG", "RU_ru.KOI8-R@cyrillic"}}, "ru"},
        {{{"LANG", "sr@latin"}}, "sr"},
        {{{"LANG", "fil_PH"}}, "fil"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "../../x"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        bx::Device device(Lookup(c.env));
        // The map is sorted by name and LANG comes before the LC_ names, so the label shows LANG's
        // value wherever it is set, even if LC_ALL decides the result.
        std::string where = c.env.empty() ? "(unset)" : c.env.begin()->second;
        EXPECT_EQ(device.SystemLanguage(), c.language) << where;
        EXPECT_EQ(device.IsRussian(), c.language == "ru") << where;
    }
}

TEST(Device, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The explicit length 22 counts the 20 characters up to the slash, the zero byte and the x;
    // without it the string would stop at the zero byte.
    const Case cases[] = {
        {"https://example.org/app?id=1&ref=menu", true},
        {"http://example.org", true},
        {"HTTPS://example.org/", true},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"-\xe2\x80\x93help", false},
        {"--help", false},
        {"example.org", false},
        {"", false},
        {" https://example.org", false},
        {"https://example.org/\nfile:///etc/passwd", false},
        {"https://example.org/\r", false},
        {"https://example.org/a b", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
    };
    for (const Case& c : cases) {
        RecordingDevice r;
        bx::LogCapture log;
        EXPECT_EQ(r.device.OpenUrl(c.url), c.opened) << bx::EscapeForLog(c.url);
        if (c.opened) {
            ASSERT_EQ(r.calls.size(), 1u);
            // The address is passed as one argument with its spelling kept, so HTTPS stays in
            // capitals.
            EXPECT_EQ(r.calls[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(r.calls.empty()) << bx::EscapeForLog(c.url);
            EXPECT_TRUE(log.Contains("refused")) << bx::EscapeForLog(c.url);
        }
    }
}

TEST(Device, RefusedAddressesAreLoggedWithoutRawControlCharacters) {
    RecordingDevice r;
    bx::LogCapture log;
    // Written raw, the text after the line break would look like a log entry of its own.
    r.device.OpenUrl("https://a/\n[I] forged line");
    // Has to be an assertion: with nothing logged, the loop below would pass without checking a
    // line.
    ASSERT_TRUE(log.Contains("refused"));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_TRUE(log.Contains("\\x0a"));
}

TEST(Device, AFailedSpawnReportsFalse) {
    bx::Device device(Lookup({}));
    device.SetSpawner([](const std::vector<std::string>&) { return false; });
    // The address is one the filter accepts, so false can come only from the spawner.
    EXPECT_FALSE(device.OpenUrl("https://example.org"));
}

TEST(Device, VibrateLogsCountsAndCallsTheHook) {
    bx::Device device(Lookup({}));
    int cues = 0;
    device.SetVibrateHook([&] { ++cues; });
    bx::LogCapture log;
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.VibrationCount(), 2);
    EXPECT_EQ(cues, 2);
    EXPECT_EQ(log.Count("vibrate"), 2u);
}

TEST(Device, QuitSetsTheFlagAndCallsTheHook) {
    bx::Device device(Lookup({}));
    bool hooked = false;
    device.SetQuitHook([&] { hooked = true; });
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_TRUE(hooked);
}

TEST(Device, LocalDateUsesTheInjectedClockInTheLocalTimeZone) {
    struct Case {
        const char* tz;
        int64_t now;
        bx::CalendarDate date;
    };
    // In POSIX zone strings a positive offset lies west of Greenwich, so the zone ending in -14 is
    // 14 hours ahead: 12:00 UTC becomes 02:00 on the next day.
    const Case cases[] = {
        {"UTC0", 1704456000, {2024, 1, 5}},        // 2024-01-05 12:00 UTC
        {"UTC0", 1735689599, {2024, 12, 31}},      // one second before the new year
        {"UTC0", 1735689600, {2025, 1, 1}},
        {"<+14>-14", 1735646400, {2025, 1, 1}},    // 2024-12-31 12:00 UTC is already next year at +14
        {"<-10>10", 1735689600, {2024, 12, 31}},   // and still the old one at -10
        {"UTC0", 1709164800, {2024, 2, 29}},       // leap day
        {"UTC0", 0, {1970, 1, 1}},
    };
    for (const Case& c : cases) {
        // Has to live until LocalDate has been called; the old zone returns at the end of each
        // pass.
        ScopedTimeZone zone(c.tz);
        bx::Device device(Lookup({}));
        device.SetNow(c.now);
        EXPECT_EQ(device.NowSeconds(), c.now);
        bx::CalendarDate d = device.LocalDate();
        EXPECT_EQ(d.year, c.date.year) << c.tz << " " << c.now;
        EXPECT_EQ(d.month, c.date.month) << c.tz << " " << c.now;
        EXPECT_EQ(d.day, c.date.day) << c.tz << " " << c.now;
    }
}

TEST(Device, WithoutAnInjectedClockTheWallClockIsUsed) {
    bx::Device device(Lookup({}));
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    int64_t now = device.NowSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    device.SetNow(42);
    // Passing nullopt removes the injected clock; had 42 stayed in force, the last check would
    // fail.
    device.SetNow(std::nullopt);
    EXPECT_GE(device.NowSeconds(), before);
}

TEST(Device, RealTimeStartsNearZeroAndNeverGoesBack) {
    bx::Device device(Lookup({}));
    double a = device.RealTimeSeconds();
    double b = device.RealTimeSeconds();
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 5.0);
    // Equality is allowed because two reads may fall on the same clock tick.
    EXPECT_GE(b, a);
}

}  // namespace
