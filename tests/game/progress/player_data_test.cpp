// The player record's keys, defaults and text encodings, and the settings object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/device/device_services.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() { PlayerData::Use(&store); }
    ~PlayerDataTest() override { PlayerData::Use(nullptr); }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
};

TEST_F(PlayerDataTest, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(PlayerData::Coin(), 0);
    EXPECT_EQ(PlayerData::IsFirstTime(), 0);
    EXPECT_EQ(PlayerData::CurrentLevelGoal(), 0);
    EXPECT_EQ(PlayerData::CurrentLevelProgress(), 1);
    EXPECT_EQ(PlayerData::CurrentLevelIsOnce(), 0);
    EXPECT_EQ(PlayerData::CurrentLevelPlayedAmount(), 0.0f);
    EXPECT_EQ(PlayerData::TemporaryPlayedAmount(), 0.0f);
    EXPECT_EQ(PlayerData::doubleIAPFirstTime(), "1:1:1:1:1:1:1:1:1:1");
    EXPECT_EQ(PlayerData::LastTimeFreeSpin(), 0.0f);
    EXPECT_EQ(PlayerData::CurrentDailyBonus(), "6:11:2017:0");
    auto day = PlayerData::DiscountDay();
    ASSERT_TRUE(day) << day.error();
    EXPECT_EQ(day.value(), (Date{18, 12, 1995}));
    EXPECT_EQ(PlayerData::DiscountMap(), "-1:0");
    EXPECT_EQ(PlayerData::DiscountCharacter(), "-1:0");
    EXPECT_EQ(PlayerData::DiscountVehicle(), "-1:0");
    EXPECT_EQ(GameConfig::LanguageIndex(), 0);
    EXPECT_EQ(PlayerData::GetInt(keys::kSound, 1), 1);
    EXPECT_EQ(PlayerData::GetString(keys::kOnlineReward, keys::kDefaultOnlineReward), "18:12:1995:0");
}

TEST_F(PlayerDataTest, CoinsAreKeptAsAFloat) {
    struct Case {
        int64_t written, read;
    } cases[] = {
        {100, 100},
        {0, 0},
        {-16777216, -16777216},
        {16777216, 16777216},
        {16777217, 16777216},  // 2^24 + 1: the nearest float is 2^24
        {20000001, 20000000},
        {16777219, 16777220},  // halfway between two floats: ties go to the even one
    };
    for (const auto& c : cases) {
        PlayerData::SetCoin(c.written);
        EXPECT_EQ(PlayerData::Coin(), c.read) << c.written;
    }
    EXPECT_EQ(store.GetFloat(keys::kCoin), 16777220.0f);
    PlayerData::SetCoin(10);
    PlayerData::AddCoin(-25);
    EXPECT_EQ(PlayerData::Coin(), -15);
}

TEST_F(PlayerDataTest, ByteArrayText) {
    EXPECT_EQ(ArrayToString({1, 0, 0}), "1:0:0");
    EXPECT_EQ(StringToArray("1:0:0").value(), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(StringToArray("300").value(), (std::vector<uint8_t>{44}));  // low 8 bits
    EXPECT_EQ(StringToArray("-1").value(), (std::vector<uint8_t>{255}));
    for (const char* bad : {"", "1::0", "1:0:", "x", "1.5", "1 :0", "99999999999"})
        EXPECT_FALSE(StringToArray(bad)) << '"' << bad << '"';

    PlayerData::SetDolls({1, 0, 0, 1});
    EXPECT_EQ(store.GetString(keys::kDolls), "1:0:0:1");
    EXPECT_EQ(PlayerData::Dolls().value(), (std::vector<uint8_t>{1, 0, 0, 1}));
}

TEST_F(PlayerDataTest, LongArrayText) {
    EXPECT_EQ(LongArrayToString({0, -1, 1520}), "0:-1:1520");
    EXPECT_EQ(StringToLongArray("0:-1:1520").value(), (std::vector<int64_t>{0, -1, 1520}));
    EXPECT_EQ(StringToLongArray("9000000000").value(), (std::vector<int64_t>{9000000000}));
    EXPECT_FALSE(StringToLongArray(""));
    EXPECT_FALSE(StringToLongArray("0:-:1"));
    PlayerData::SetLevelBest({0, 1520, -1, -1});
    EXPECT_EQ(store.GetString(keys::kLevelBest), "0:1520:-1:-1");
}

TEST_F(PlayerDataTest, CoinsClampAtTheEdgesOfTheCountAndNeverWrap) {
    // The largest count the float holds below 2^63; the range is symmetric.
    const int64_t L = PlayerData::kCoinLimit;
    ASSERT_EQ(L, INT64_C(9223371487098961920));
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        int64_t read;
        bool logged;  // the read says the stored value is out of range
        int64_t credit, after;
    } cases[] = {
        {3e38f, L, true, 3450, L},
        {-3e38f, -L, true, -5, -L},
        {inf, L, true, 1, L},
        {-inf, -L, true, 0, -L},
        {std::numeric_limits<float>::quiet_NaN(), 0, true, 100, 100},  // no count to keep: 0
        {9223372036854775808.0f, L, true, 3450, L},                     // 2^63, one past INT64_MAX
        {-9223372036854775808.0f, -L, true, 3450, -L},                  // -2^63: the step is 2^39
        {float(L), L, false, INT64_MAX, L},
        {float(-L), -L, false, INT64_MIN, -L},
        {1e18f, 999999984306749440, false, -999999984306749440, 0},
        {7410, 7410, false, 3450, 10860},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetFloat(keys::kCoin, c.stored);
        bx::LogCapture log;
        EXPECT_EQ(PlayerData::Coin(), c.read);
        EXPECT_EQ(log.Contains("PCoin"), c.logged);
        PlayerData::AddCoin(c.credit);
        float kept = store.GetFloat(keys::kCoin);
        EXPECT_TRUE(std::isfinite(kept));
        log.Clear();
        EXPECT_EQ(PlayerData::Coin(), c.after);
        EXPECT_EQ(PlayerData::Coin(), c.after) << "stable";
        EXPECT_FALSE(log.Contains("PCoin")) << "what was written back reads without a complaint";
    }
    PlayerData::SetCoin(INT64_MAX);
    EXPECT_EQ(PlayerData::Coin(), L);
    PlayerData::SetCoin(INT64_MIN);
    EXPECT_EQ(PlayerData::Coin(), -L);
    PlayerData::AddCoin(-1);
    EXPECT_EQ(PlayerData::Coin(), -L);
}

TEST_F(PlayerDataTest, AbsentOrDamagedArraysAreErrorsNamingTheKey) {
    auto absent = PlayerData::LevelBest();
    ASSERT_FALSE(absent);
    EXPECT_NE(absent.error().find("LevelBest"), std::string::npos);
    store.SetString(keys::kProps, "1:0:zero");
    auto damaged = PlayerData::Props();
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.error().find("zero"), std::string::npos);
    EXPECT_EQ(store.GetString(keys::kProps), "1:0:zero");  // a failed read changes nothing
    EXPECT_FALSE(PlayerData::Vehicles());
    EXPECT_FALSE(PlayerData::Dolls());
}

TEST_F(PlayerDataTest, DatesAndByteSettings) {
    PlayerData::SetDiscountDay({5, 1, 2024});
    EXPECT_EQ(store.GetString(keys::kDiscountDay), "5:1:2024");
    EXPECT_EQ(PlayerData::DiscountDay().value(), (Date{5, 1, 2024}));
    for (const char* bad : {"31:4:2024", "1:13:2024", "29:2:2023", "0:1:2024", "5:1", "5:1:2024:0", "a:1:2024"}) {
        store.SetString(keys::kDiscountDay, bad);
        EXPECT_FALSE(PlayerData::DiscountDay()) << bad;
    }
    store.SetString(keys::kDiscountDay, "29:2:2024");
    EXPECT_TRUE(PlayerData::DiscountDay());

    store.SetInt(keys::kCurrentLevelProgress, 257);
    EXPECT_EQ(PlayerData::CurrentLevelProgress(), 1);
    PlayerData::SetCurrentLevelIsOnce(1);
    EXPECT_EQ(store.GetInt(keys::kCurrentLevelIsOnce), 1);
    EXPECT_EQ(PlayerData::VideoCounterKey("vehiclebuy", -1), "vehiclebuy-1");
    EXPECT_EQ(PlayerData::VideoCounterKey("mapbuy", 7), "mapbuy7");
}

class GameConfigTest : public bx::test::EngineTest {
protected:
    GameConfigTest() { PlayerData::Use(&store); }
    ~GameConfigTest() override {
        engine.world.Clear();
        UseGameDevice(nullptr);
        PlayerData::Use(nullptr);
    }
    void UseLanguage(std::string lang) {
        device = std::make_unique<bx::Device>([lang](const char* name) {
            return std::string(name) == "LANG" ? lang : std::string();
        });
        UseGameDevice(device.get());
    }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    std::unique_ptr<bx::Device> device;
};

TEST_F(GameConfigTest, LanguageComesFromTheSystemAtEveryStart) {
    store.SetInt(keys::kLanguage, 0);
    UseLanguage("ru_RU.UTF-8");
    auto* first = Make("Config")->AddComponent<GameConfig>();
    EXPECT_EQ(GameConfig::instance, first);
    EXPECT_EQ(GameConfig::LanguageIndex(), 1);
    EXPECT_TRUE(first->sound && first->vibrate && first->slowMo);
    EXPECT_EQ(first->connectedMapID, 0);
    EXPECT_FALSE(first->isLoadToLevels);

    // A later scene's settings object rewrites the language, then removes itself.
    UseLanguage("de_DE.UTF-8");
    bx::Object* secondObject = Make("Config2");
    secondObject->AddComponent<GameConfig>();
    Frames(1);
    EXPECT_EQ(GameConfig::instance, first);
    EXPECT_EQ(engine.world.FindIncludingInactive("Config2"), nullptr);
    EXPECT_EQ(GameConfig::LanguageIndex(), 0);
    EXPECT_TRUE(engine.world.IsKept(first->object()));
}

}  // namespace
}  // namespace brondix
