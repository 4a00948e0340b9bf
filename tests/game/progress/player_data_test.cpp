// The player record's keys, defaults and text encodings, and the settings object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/device/device_services.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

// Checks how the player record turns stored settings into values and back: defaults, text
// encodings, rounding, limits and the repair of damaged entries. The first fixture works on the
// record alone, with a store in memory. The second adds an engine world and a device, as the
// settings object is a component that takes its language from the system. Record and device are
// hooked in globally, so both fixtures unhook what they use before it is destroyed.
class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() { PlayerData::Use(&store); }
    ~PlayerDataTest() override { PlayerData::Use(nullptr); }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
};

// Nothing has been written here, so these are the values of reading alone. Coins read 0, as the
// 100 coins come only with the first run.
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
    // The day is a result that may hold an error, so it is tested before its value is taken.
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
    // A float holds whole numbers exactly up to 2^24 = 16777216; from there to 2^25 they go in
    // steps of 2. 20000001 lies halfway between 20000000 and 20000002 and goes to the one with the
    // even last bit, 20000000.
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
    // The last row's value is still in the store, kept as a float and not as a whole number.
    EXPECT_EQ(store.GetFloat(keys::kCoin), 16777220.0f);
    PlayerData::SetCoin(10);
    // The total has no floor at zero: 10 - 25 gives -15.
    PlayerData::AddCoin(-25);
    EXPECT_EQ(PlayerData::Coin(), -15);
}

TEST_F(PlayerDataTest, ByteArrayText) {
    EXPECT_EQ(ArrayToString({1, 0, 0}), "1:0:0");
    EXPECT_EQ(StringToArray("1:0:0").value(), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(StringToArray("300").value(), (std::vector<uint8_t>{44}));  // low 8 bits
    // The same cut to a byte turns -1 into 255, so a stored -1 does not survive in this encoding.
    EXPECT_EQ(StringToArray("-1").value(), (std::vector<uint8_t>{255}));
    // One field that is empty, carries other characters or is too large makes the whole text an
    // error; no partial array is returned.
    for (const char* bad : {"", "1::0", "1:0:", "x", "1.5", "1 :0", "99999999999"})
        EXPECT_FALSE(StringToArray(bad)) << '"' << bad << '"';

    PlayerData::SetDolls({1, 0, 0, 1});
    EXPECT_EQ(store.GetString(keys::kDolls), "1:0:0:1");
    EXPECT_EQ(PlayerData::Dolls().value(), (std::vector<uint8_t>{1, 0, 0, 1}));
}

TEST_F(PlayerDataTest, LongArrayText) {
    EXPECT_EQ(LongArrayToString({0, -1, 1520}), "0:-1:1520");
    EXPECT_EQ(StringToLongArray("0:-1:1520").value(), (std::vector<int64_t>{0, -1, 1520}));
    // Nine thousand million does not fit in 32 bits, so the fields have to be read as 64-bit
    // numbers.
    EXPECT_EQ(StringToLongArray("9000000000").value(), (std::vector<int64_t>{9000000000}));
    EXPECT_FALSE(StringToLongArray(""));
    // A minus sign without digits is not a number, and one such field fails the whole text.
    EXPECT_FALSE(StringToLongArray("0:-:1"));
    PlayerData::SetLevelBest({0, 1520, -1, -1});
    EXPECT_EQ(store.GetString(keys::kLevelBest), "0:1520:-1:-1");
}

TEST_F(PlayerDataTest, CoinsClampAtTheEdgesOfTheCountAndNeverWrap) {
    // The largest count the float holds below 2^63; the range is symmetric.
    const int64_t L = PlayerData::kCoinLimit;
    // Just below 2^63 floats lie 2^39 apart, so the largest one is 2^63 - 2^39 =
    // 9223371487098961920. The next step up would no longer fit in an int64_t.
    ASSERT_EQ(L, INT64_C(9223371487098961920));
    const float inf = std::numeric_limits<float>::infinity();
    // The credit is added to the clamped count and the sum is clamped again. For the stored
    // infinity that is L + 1, kept as L; for a stored NaN it is 0 + 100 = 100.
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
        // Written past SetCoin, which would clamp the value before the read could meet it.
        store.SetFloat(keys::kCoin, c.stored);
        bx::LogCapture log;
        EXPECT_EQ(PlayerData::Coin(), c.read);
        EXPECT_EQ(log.Contains("PCoin"), c.logged);
        // Even a credit of 0 writes the count back: after -inf the store then holds -L, a finite
        // number.
        PlayerData::AddCoin(c.credit);
        float kept = store.GetFloat(keys::kCoin);
        EXPECT_TRUE(std::isfinite(kept));
        // Cleared because the reads before the write-back may complain, and only the ones after it
        // must not.
        log.Clear();
        EXPECT_EQ(PlayerData::Coin(), c.after);
        EXPECT_EQ(PlayerData::Coin(), c.after) << "stable";
        EXPECT_FALSE(log.Contains("PCoin")) << "what was written back reads without a complaint";
    }
    PlayerData::SetCoin(INT64_MAX);
    EXPECT_EQ(PlayerData::Coin(), L);
    PlayerData::SetCoin(INT64_MIN);
    EXPECT_EQ(PlayerData::Coin(), -L);
    // At the lower edge a further loss changes nothing and does not wrap round to a large positive
    // count.
    PlayerData::AddCoin(-1);
    EXPECT_EQ(PlayerData::Coin(), -L);
}

// A stored value as another writer (or a damaged file) may have left it.
struct Stored {
    enum { Absent, Int, Float, Text } kind;
    double number = 0;
    std::string text;
    // An Absent value matches none of the branches, so the key stays unset. The double holds every
    // 32-bit int and every float exactly, so nothing is lost before the final cast.
    void Put(bx::SettingsStore& store, const char* key) const {
        if (kind == Int) store.SetInt(key, int32_t(number));
        if (kind == Float) store.SetFloat(key, float(number));
        if (kind == Text) store.SetString(key, text);
    }
};
Stored Absent() { return {Stored::Absent}; }
Stored I(int v) { return {Stored::Int, double(v)}; }
Stored F(float v) { return {Stored::Float, v}; }
Stored T(std::string v) { return {Stored::Text, 0, std::move(v)}; }

template <class T>
std::string Text(const bx::Result<std::vector<T>>& r) {
    // Turns a result into text that can be compared, with a failed read showing as its error
    // instead of being unwrapped. Bytes are printed as numbers, because to_string promotes them to
    // int.
    std::string out;
    if (!r) return out.append("error: ").append(r.error());
    for (size_t i = 0; i < r.value().size(); ++i) {
        if (i) out += ':';
        out += std::to_string(r.value()[i]);
    }
    return out;
}

TEST_F(PlayerDataTest, StoredValuesOfTheWrongKindOrShapeNeverDestroyProgress) {
    std::string freshBest = "0";
    // One 0 and 29 times -1 make the thirty entries a fresh record holds.
    for (int i = 0; i < 29; ++i) freshBest += ":-1";
    // Every field that still reads keeps its value.
    std::string salvagedBest = "0:1520";
    // Two fields were readable, so 28 are filled in to reach thirty. The empty third field of
    // "0:1520:" is among them.
    for (int i = 0; i < 28; ++i) salvagedBest += ":-1";
    const std::string twentyZeros = "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0";
    struct Case {
        const char* key;
        Stored stored;
        std::function<std::string()> read;
        std::string value;                 // what the read gives, as text
        std::optional<std::string> aside;  // the old text kept under "<key>.corrupt"
    };
    auto coin = [] { return std::to_string(PlayerData::Coin()); };
    auto best = [] { return Text(PlayerData::LevelBest()); };
    auto day = [] {
        auto d = PlayerData::DiscountDay();
        return d ? DateToString(d.value()) : std::string("error: ").append(d.error());
    };
    // A bad field costs only itself: "1:x:0" keeps its 1, reads x as 0 and is filled up to ten
    // entries. A value that reads as a whole is left as it is, so the int 7 gives an array of one
    // entry and no backup.
    const Case cases[] = {
        {keys::kCoin, I(7410), coin, "7410", {}},
        {keys::kCoin, T("7410"), coin, "7410", {}},
        {keys::kCoin, T("abc"), coin, "0", "abc"},
        {keys::kLevelBest, T("abc"), best, freshBest, "abc"},
        {keys::kLevelBest, T("0:1520:"), best, salvagedBest, "0:1520:"},
        {keys::kLevelBest, Absent(), best, freshBest, {}},
        {keys::kLevelBest, I(7), best, "7", {}},  // an int read as its decimal text
        {keys::kDolls, T("1:x:0"), [] { return Text(PlayerData::Dolls()); }, "1:0:0:0:0:0:0:0:0:0", "1:x:0"},
        {keys::kVehicles, T(""), [] { return Text(PlayerData::Vehicles()); }, twentyZeros, ""},
        {keys::kProps, F(1.5f), [] { return Text(PlayerData::Props()); }, twentyZeros, "1.5"},
        {keys::kDiscountDay, T("31:4:2024"), day, "18:12:1995", "31:4:2024"},
        {keys::kDiscountMap, T("5:x"), [] { return PlayerData::DiscountMap(); }, "-1:0", "5:x"},
        {keys::kDiscountCharacter, T("7"), [] { return PlayerData::DiscountCharacter(); }, "-1:0", "7"},
        {keys::kDiscountVehicle, T("12:30"), [] { return PlayerData::DiscountVehicle(); }, "12:30", {}},
        {keys::kCurrentLevelGoal, T("abc"), [] { return std::to_string(PlayerData::CurrentLevelGoal()); }, "0",
         "abc"},
        {keys::kCurrentLevelProgress, F(3), [] { return std::to_string(PlayerData::CurrentLevelProgress()); }, "3",
         {}},
        // An unreadable first-run flag beside a player record must not rerun the first run over it.
        {keys::kIsFirstTime, T("yes"), [] { return std::to_string(PlayerData::IsFirstTime()); }, "1", "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key).append(" = \"").append(c.stored.text).append("\""));
        // Each case starts from an emptied store, so no backup key is left over from the case
        // before.
        store.DeleteAll();
        store.SetInt(keys::kIsFirstTime, 1);
        // The coins serve as a witness that repairing one key leaves the others alone, and they
        // mark the store as holding a player record. The coin cases bring their own value.
        if (std::string(c.key) != keys::kCoin) store.SetFloat(keys::kCoin, 7410);
        // Comes after the values above, so the case for the first-run flag replaces the 1 that was
        // just set.
        c.stored.Put(store, c.key);
        bx::LogCapture log;
        EXPECT_EQ(c.read(), c.value);
        const std::string backup = std::string(c.key).append(".corrupt");
        if (c.aside) {
            // The fallback "none" equals no expected text, so a backup that was not written cannot
            // pass for one.
            EXPECT_EQ(store.GetString(backup, "none"), *c.aside);
            EXPECT_TRUE(log.Contains(backup)) << "the warning says where the old value went";
        } else {
            EXPECT_FALSE(store.HasKey(backup));
        }
        // The first read has repaired the store. The second must give the same value without
        // treating it as damaged and making another backup.
        EXPECT_EQ(c.read(), c.value) << "the second read finds what the first one left";
        EXPECT_FALSE(store.HasKey(std::string(backup).append("2"))) << "a damaged value is kept aside once";
        if (std::string(c.key) != keys::kCoin) {
            EXPECT_EQ(PlayerData::Coin(), 7410) << "the coins are untouched";
        }
    }

    // Without a player record an unreadable flag reads as the default: the first run is still to come.
    store.DeleteAll();
    // The same unreadable flag reads as 1 in the table above, where coins stand beside it. Here
    // the store is otherwise empty, so there is no progress a first run could overwrite.
    store.SetString(keys::kIsFirstTime, "yes");
    EXPECT_EQ(PlayerData::IsFirstTime(), 0);
}

TEST_F(PlayerDataTest, DatesAndByteSettings) {
    PlayerData::SetDiscountDay({5, 1, 2024});
    EXPECT_EQ(store.GetString(keys::kDiscountDay), "5:1:2024");
    EXPECT_EQ(PlayerData::DiscountDay().value(), (Date{5, 1, 2024}));
    // A date needs three numbers that name a real day: 31 April, month 13, day 0 and 29 February
    // 2023 fail, as do two fields, four fields or a letter.
    for (const char* bad : {"31:4:2024", "1:13:2024", "29:2:2023", "0:1:2024", "5:1", "5:1:2024:0", "a:1:2024"})
        EXPECT_FALSE(StringToDate(bad)) << bad;
    store.SetString(keys::kDiscountDay, "29:2:2024");
    // 2024 is a leap year, so the day refused for 2023 is accepted here.
    EXPECT_TRUE(PlayerData::DiscountDay());

    // Only the low byte counts: 257 = 256 + 1 reads as 1.
    store.SetInt(keys::kCurrentLevelProgress, 257);
    EXPECT_EQ(PlayerData::CurrentLevelProgress(), 1);
    PlayerData::SetCurrentLevelIsOnce(1);
    EXPECT_EQ(store.GetInt(keys::kCurrentLevelIsOnce), 1);
    // The id is appended with its sign, so the none item -1 gets a key of its own.
    EXPECT_EQ(PlayerData::VideoCounterKey("vehiclebuy", -1), "vehiclebuy-1");
    EXPECT_EQ(PlayerData::VideoCounterKey("mapbuy", 7), "mapbuy7");
}

// Gives the settings object a world to live in, a store in memory and a device whose language the
// test chooses.
class GameConfigTest : public bx::test::EngineTest {
protected:
    GameConfigTest() { PlayerData::Use(&store); }
    ~GameConfigTest() override {
        // The world goes first, so its components are gone before the device and the store they
        // use are unhooked.
        engine.world.Clear();
        UseGameDevice(nullptr);
        PlayerData::Use(nullptr);
    }
    void UseLanguage(std::string lang) {
        // The reader keeps its own copy of the language, as the parameter ends with this call.
        // Assigning a second device destroys the first, so the new one is hooked in at once.
        device = std::make_unique<bx::Device>([lang](const char* name) {
            return std::string(name) == "LANG" ? lang : std::string();
        });
        UseGameDevice(device.get());
    }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    std::unique_ptr<bx::Device> device;
};

TEST_F(GameConfigTest, LanguageComesFromTheSystemAtEveryStart) {
    // A 0 is stored first, so the 1 read below can only come from the system's Russian setting.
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
    // The second object is looked for after a frame has run, when its removal has taken effect.
    Frames(1);
    EXPECT_EQ(GameConfig::instance, first);
    EXPECT_EQ(engine.world.FindIncludingInactive("Config2"), nullptr);
    // The language went from 1 back to 0 although the first object is still the instance, so the
    // second one wrote it before it left.
    EXPECT_EQ(GameConfig::LanguageIndex(), 0);
    EXPECT_TRUE(engine.world.IsKept(first->object()));
}

}  // namespace
}  // namespace brondix
