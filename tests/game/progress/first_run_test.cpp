// The first run and the daily renewal, as the menu runs them when it starts.
#include <gtest/gtest.h>

#include "engine/device/device_services.h"
#include "engine/store/settings_store.h"
#include "game/progress/discount.h"
#include "game/progress/first_run.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

// Runs the menu's start-up steps on a store in memory: filling a fresh record, leaving a used one
// alone and resetting the daily discounts. PlayerData works on one store shared by the whole
// program, so the fixture hooks in its own and unhooks it before that store is destroyed. The
// current day comes from a hooked device in the first test and is passed in directly in the last.
class FirstRunTest : public ::testing::Test {
protected:
    FirstRunTest() { PlayerData::Use(&store); }
    ~FirstRunTest() override { PlayerData::Use(nullptr); }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
};

TEST_F(FirstRunTest, FreshStoreAfterTheMenuStart) {
    // Noon UTC, the same calendar day in every time zone within twelve hours of it.
    bx::Device device([](const char*) { return std::string(); });
    // Set before the menu's start, which stores this day as the day of the discounts.
    device.SetNow(1798113600);  // 24 December 2026, 12:00 UTC
    UseGameDevice(&device);
    StartMenuProgress();
    // The device is local to this test, so it is unhooked before it goes out of scope.
    UseGameDevice(nullptr);
    EXPECT_EQ(PlayerData::IsFirstTime(), 1);
    EXPECT_EQ(PlayerData::Coin(), 100);
    // Ten characters with only the first one open, while all twenty vehicles and props start
    // closed.
    EXPECT_EQ(store.GetString(keys::kDolls), "1:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(PlayerData::Vehicles().value(), std::vector<uint8_t>(20, 0));
    EXPECT_EQ(PlayerData::Props().value(), std::vector<uint8_t>(20, 0));
    std::vector<int64_t> best(30, -1);
    best[0] = 0;
    EXPECT_EQ(PlayerData::LevelBest().value(), best);
    EXPECT_EQ(store.GetString(keys::kDiscountDay), "24:12:2026");
    for (const char* key : {keys::kDiscountMap, keys::kDiscountCharacter, keys::kDiscountVehicle})
        EXPECT_EQ(store.GetString(key), "-1:0") << key;
    EXPECT_EQ(PlayerData::CurrentLevelGoal(), 0);
    EXPECT_EQ(store.GetInt(keys::kCurrentLevelProgress), 1);
    EXPECT_EQ(store.GetInt(keys::kCurrentLevelIsOnce), 0);
}

TEST_F(FirstRunTest, StoreThatRanBeforeIsLeftAsItIs) {
    // This flag tells a used record from a fresh one. The values below differ from the first
    // run's, with 7410 coins for 100, five characters for ten and three levels for thirty, so an
    // overwritten or lengthened entry would show.
    PlayerData::SetIsFirstTime(1);
    PlayerData::SetCoin(7410);
    PlayerData::SetDolls({1, 1, 0, 0, 0});
    PlayerData::SetLevelBest({4166, 0, -1});
    ProcPlayerPref();
    EXPECT_EQ(PlayerData::Coin(), 7410);
    EXPECT_EQ(PlayerData::Dolls().value(), (std::vector<uint8_t>{1, 1, 0, 0, 0}));
    EXPECT_EQ(PlayerData::LevelBest().value(), (std::vector<int64_t>{4166, 0, -1}));
    EXPECT_FALSE(PlayerData::Store()->HasKey("Vehicles")) << "never written by a later run";
}

TEST_F(FirstRunTest, TheRenewalComesOnceADayAndNeverOnAClockSetBack) {
    // The days are compared as dates and not as text. From 31:12:2025 to 1:1:2026 the day and
    // month fall, yet it is one day later and renews; 1:1:2027 lies after 31:12:2026 and does not.
    struct Case {
        const char* storedDay;
        Date today;
        bool renews;
    } cases[] = {
        {"23:12:2026", {24, 12, 2026}, true},
        {"31:12:2025", {1, 1, 2026}, true},
        {"24:12:2026", {24, 12, 2026}, false},
        {"25:12:2026", {24, 12, 2026}, false},  // the clock was set back
        {"1:1:2027", {31, 12, 2026}, false},
        {"31:2:2026", {24, 12, 2026}, true},  // not a date: read as long past, renewed today
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedDay);
        // Day and discounts are written again in every round, because a renewal in the round
        // before has reset them.
        store.SetString(keys::kDiscountDay, c.storedDay);
        PlayerData::SetDiscountMap("5:30");
        PlayerData::SetDiscountVehicle("2:0");
        EXPECT_EQ(RenewDailyDiscounts(c.today), c.renews);
        EXPECT_EQ(PlayerData::DiscountMap(), c.renews ? "-1:0" : "5:30");
        EXPECT_EQ(PlayerData::DiscountVehicle(), c.renews ? "-1:0" : "2:0");
        // A renewal also moves the stored day to today, which is what makes a second call on the
        // same day return false.
        if (c.renews) {
            EXPECT_EQ(PlayerData::DiscountDay().value(), c.today);
        }
    }
}

}  // namespace
}  // namespace brondix
