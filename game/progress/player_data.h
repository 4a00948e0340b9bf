#pragma once
// The player record: a stateless front of the settings store. Every read fetches and decodes the
// stored value and every write encodes and stores it at once; nothing is cached.
//
// The store is one process-wide instance that the app (or a test) hands over with Use(). Without
// one, reads give the defaults and writes go nowhere, with a log line.
//
// A stored value never blocks or destroys progress: the store reads a value of another numeric
// kind as its number and keeps an unreadable one aside (see bx::SettingsStore); a composite text
// that does not parse is kept aside the same way ("<key>.corrupt") and started afresh, with a
// warning naming both keys.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/progress/text_codec.h"

namespace bx {
class SettingsStore;
}

namespace brondix {

class PlayerData {
public:
    PlayerData() = delete;

    static void Use(bx::SettingsStore* store);
    static bx::SettingsStore* Store();

    // Coins are a 64-bit count kept as a 32-bit float: the write rounds to the nearest float,
    // the read truncates toward zero. The count stays within -kCoinLimit..kCoinLimit, the largest
    // count below 2^63 that the float holds exactly, so a clamped count survives a write and a read
    // unchanged. A stored float beyond that (or infinite) reads as the nearer limit and a NaN reads
    // as 0 (it holds no count to keep), each with a warning.
    static constexpr int64_t kCoinLimit = INT64_MAX - ((int64_t(1) << 39) - 1);  // 2^63 - 2^39
    static int64_t Coin();
    // A count beyond the limits is stored as the nearer limit.
    static void SetCoin(int64_t coins);
    // Read, add in 64 bits, write back; a sum beyond the limits stops at the limit, never wraps.
    static void AddCoin(int64_t amount);

    // An unreadable flag beside a player record (coins, characters or best scores) reads as 1, so
    // the first-run set-up never runs over the record.
    static int IsFirstTime();
    static void SetIsFirstTime(int value);

    // Arrays: an absent text is started afresh as the first run sets it up. A damaged one is kept
    // aside first; every field of it that still reads keeps its value and the others take the
    // first run's (an item whose field is lost reads locked), so one bad field costs one entry, not
    // the whole record. The reads always give an array; the Result stays for callers that check.
    static bx::Result<std::vector<uint8_t>> Dolls();
    static void SetDolls(const std::vector<uint8_t>& v);
    static bx::Result<std::vector<uint8_t>> Vehicles();
    static void SetVehicles(const std::vector<uint8_t>& v);
    static bx::Result<std::vector<uint8_t>> Props();
    static void SetProps(const std::vector<uint8_t>& v);
    static bx::Result<std::vector<int64_t>> LevelBest();
    static void SetLevelBest(const std::vector<int64_t>& v);

    static int CurrentLevelGoal();
    static void SetCurrentLevelGoal(int v);
    static uint8_t CurrentLevelProgress();
    static void SetCurrentLevelProgress(uint8_t v);
    static uint8_t CurrentLevelIsOnce();
    static void SetCurrentLevelIsOnce(uint8_t v);
    static float CurrentLevelPlayedAmount();
    static void SetCurrentLevelPlayedAmount(float v);
    static float TemporaryPlayedAmount();
    static void SetTemporaryPlayedAmount(float v);

    static std::string doubleIAPFirstTime();
    static void SetdoubleIAPFirstTime(const std::string& v);
    static float LastTimeFreeSpin();
    static void SetLastTimeFreeSpin(float v);
    static std::string CurrentDailyBonus();
    static void SetCurrentDailyBonus(const std::string& v);
    // A damaged date or discount text reads as its default (kept aside, then replaced).
    static bx::Result<Date> DiscountDay();
    static void SetDiscountDay(const Date& d);
    static std::string DiscountMap();
    static void SetDiscountMap(const std::string& v);
    static std::string DiscountCharacter();
    static void SetDiscountCharacter(const std::string& v);
    static std::string DiscountVehicle();
    static void SetDiscountVehicle(const std::string& v);

    // The codecs on their own.
    static std::string ArrayToString(const std::vector<uint8_t>& a) { return brondix::ArrayToString(a); }
    static bx::Result<std::vector<uint8_t>> StringToArray(const std::string& s) { return brondix::StringToArray(s); }
    static std::string LongArrayToString(const std::vector<int64_t>& a) { return brondix::LongArrayToString(a); }
    static bx::Result<std::vector<int64_t>> StringToLongArray(const std::string& s) {
        return brondix::StringToLongArray(s);
    }

    // The float a coin count is stored as, and the count it reads back as (both clamped).
    static float CoinToStored(int64_t coins);
    static int64_t CoinFromStored(float stored);

    // The arrays as the first run sets them up: character 0 unlocked, no vehicle or prop, map 0
    // open with best score 0.
    static std::vector<uint8_t> FirstRunDolls();
    static std::vector<uint8_t> FirstRunVehicles();
    static std::vector<uint8_t> FirstRunProps();
    static std::vector<int64_t> FirstRunLevelBest();

    // Keys written by other classes directly (the switches, the online reward, video counters).
    static int GetInt(const char* key, int def);
    static void SetInt(const char* key, int value);
    static std::string GetString(const char* key, const std::string& def);
    static void SetString(const char* key, const std::string& value);
    // "mapbuy7", "vehiclebuy-1": the prefix and the id in plain decimal.
    static std::string VideoCounterKey(const std::string& prefix, int id) { return prefix + std::to_string(id); }
};

// Keys and defaults, named once.
namespace keys {
inline constexpr const char* kCoin = "PCoin";
inline constexpr const char* kIsFirstTime = "IsFirstTime";
inline constexpr const char* kDolls = "Dolls";
inline constexpr const char* kVehicles = "Vehicles";
inline constexpr const char* kProps = "Props";
inline constexpr const char* kLevelBest = "LevelBest";
inline constexpr const char* kCurrentLevelGoal = "CurrentLevelGoal";
inline constexpr const char* kCurrentLevelProgress = "CurrentLevelProgress";
inline constexpr const char* kCurrentLevelIsOnce = "CurrentLevelIsOnce";
inline constexpr const char* kCurrentLevelPlayedAmount = "CurrentLevelPlayedAmount";
inline constexpr const char* kTemporaryPlayedAmount = "TemporaryPlayedAmount";
inline constexpr const char* kFirstTimeIAP = "firstTimeIAP";
inline constexpr const char* kLastTimeFreeSpin = "LastTimeFreeSpin";
inline constexpr const char* kDailyBonus = "DailyBonus";
inline constexpr const char* kDiscountDay = "DiscountDay";
inline constexpr const char* kDiscountMap = "DiscountMap";
inline constexpr const char* kDiscountCharacter = "DiscountCharacter";
inline constexpr const char* kDiscountVehicle = "DiscountVehicle";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kVibrate = "vibrate";
inline constexpr const char* kSlowmo = "slowmo";
inline constexpr const char* kOnlineReward = "OnlineReward";

inline constexpr const char* kDefaultFirstTimeIAP = "1:1:1:1:1:1:1:1:1:1";
inline constexpr const char* kDefaultDailyBonus = "6:11:2017:0";
inline constexpr const char* kDefaultDiscountDay = "18:12:1995";
inline constexpr const char* kDefaultDiscount = "-1:0";
inline constexpr const char* kDefaultOnlineReward = "18:12:1995:0";
}  // namespace keys

}  // namespace brondix
