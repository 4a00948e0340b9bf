#include "game/progress/player_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace brondix {

namespace {

bx::SettingsStore* g_store = nullptr;

bx::SettingsStore* StoreOrWarn() {
    if (!g_store) {
        static bool warned = false;
        if (!warned) bx::Log().warn("player data: no settings store in use; progress is not kept");
        warned = true;
    }
    return g_store;
}

int ReadInt(const char* key, int def) {
    auto* s = StoreOrWarn();
    return s ? s->GetInt(key, def) : def;
}
void WriteInt(const char* key, int v) {
    if (auto* s = StoreOrWarn()) s->SetInt(key, v);
}
float ReadFloat(const char* key, float def) {
    auto* s = StoreOrWarn();
    return s ? s->GetFloat(key, def) : def;
}
void WriteFloat(const char* key, float v) {
    if (auto* s = StoreOrWarn()) s->SetFloat(key, v);
}
std::string ReadString(const char* key, const std::string& def) {
    auto* s = StoreOrWarn();
    return s ? s->GetString(key, def) : def;
}
void WriteString(const char* key, const std::string& v) {
    if (auto* s = StoreOrWarn()) s->SetString(key, v);
}

template <class T, class Parse>
bx::Result<T> ReadArray(const char* key, Parse parse) {
    auto parsed = parse(ReadString(key, ""));
    if (!parsed) return bx::Error{std::string("stored \"") + key + "\" cannot be read: " + parsed.error()};
    return parsed;
}

bool IsBeyondCoinRange(float stored) {
    return std::isnan(stored) || double(stored) > double(PlayerData::kCoinLimit) ||
           double(stored) < -double(PlayerData::kCoinLimit);
}

int64_t ClampCoin(int64_t coins) { return std::clamp(coins, -PlayerData::kCoinLimit, PlayerData::kCoinLimit); }

}  // namespace

void PlayerData::Use(bx::SettingsStore* store) { g_store = store; }
bx::SettingsStore* PlayerData::Store() { return g_store; }

float PlayerData::CoinToStored(int64_t coins) {
    // The conversion rounds to nearest, ties to even, under the default floating-point mode; the
    // limits are floats themselves, so a clamped count is stored exactly.
    return static_cast<float>(ClampCoin(coins));
}

int64_t PlayerData::CoinFromStored(float stored) {
    if (std::isnan(stored)) return 0;
    // Compared as doubles, which hold the float and the limit exactly; only a value in range is
    // converted, the conversion of anything beyond the 64-bit count being undefined.
    if (double(stored) >= double(kCoinLimit)) return kCoinLimit;
    if (double(stored) <= -double(kCoinLimit)) return -kCoinLimit;
    return static_cast<int64_t>(std::trunc(double(stored)));
}

int64_t PlayerData::Coin() {
    float stored = ReadFloat(keys::kCoin, 0);
    int64_t coins = CoinFromStored(stored);
    if (IsBeyondCoinRange(stored)) {
        if (std::isnan(stored))
            bx::Log().warn("player data: stored \"{}\" is not a number; read as 0 coins", keys::kCoin);
        else
            bx::Log().warn("player data: stored \"{}\" of {} is beyond the coin count's range; read as {}",
                           keys::kCoin, stored, coins);
    }
    return coins;
}

void PlayerData::SetCoin(int64_t coins) {
    if (coins != ClampCoin(coins))
        bx::Log().warn("player data: {} coins are beyond the count's range; stored as {}", coins, ClampCoin(coins));
    WriteFloat(keys::kCoin, CoinToStored(coins));
}

void PlayerData::AddCoin(int64_t amount) {
    int64_t now = Coin();
    // now lies within the limits, so neither bound below overflows.
    bool clamped = amount > 0 ? now > kCoinLimit - amount : amount < 0 && now < -kCoinLimit - amount;
    int64_t sum = clamped ? (amount > 0 ? kCoinLimit : -kCoinLimit) : now + amount;
    if (clamped) bx::Log().info("player data: {} + {} coins stops at the count's limit {}", now, amount, sum);
    SetCoin(sum);
}

int PlayerData::IsFirstTime() { return ReadInt(keys::kIsFirstTime, 0); }
void PlayerData::SetIsFirstTime(int v) { WriteInt(keys::kIsFirstTime, v); }

bx::Result<std::vector<uint8_t>> PlayerData::Dolls() {
    return ReadArray<std::vector<uint8_t>>(keys::kDolls, brondix::StringToArray);
}
void PlayerData::SetDolls(const std::vector<uint8_t>& v) { WriteString(keys::kDolls, brondix::ArrayToString(v)); }
bx::Result<std::vector<uint8_t>> PlayerData::Vehicles() {
    return ReadArray<std::vector<uint8_t>>(keys::kVehicles, brondix::StringToArray);
}
void PlayerData::SetVehicles(const std::vector<uint8_t>& v) {
    WriteString(keys::kVehicles, brondix::ArrayToString(v));
}
bx::Result<std::vector<uint8_t>> PlayerData::Props() {
    return ReadArray<std::vector<uint8_t>>(keys::kProps, brondix::StringToArray);
}
void PlayerData::SetProps(const std::vector<uint8_t>& v) { WriteString(keys::kProps, brondix::ArrayToString(v)); }
bx::Result<std::vector<int64_t>> PlayerData::LevelBest() {
    return ReadArray<std::vector<int64_t>>(keys::kLevelBest, brondix::StringToLongArray);
}
void PlayerData::SetLevelBest(const std::vector<int64_t>& v) {
    WriteString(keys::kLevelBest, brondix::LongArrayToString(v));
}

int PlayerData::CurrentLevelGoal() { return ReadInt(keys::kCurrentLevelGoal, 0); }
void PlayerData::SetCurrentLevelGoal(int v) { WriteInt(keys::kCurrentLevelGoal, v); }
uint8_t PlayerData::CurrentLevelProgress() { return uint8_t(ReadInt(keys::kCurrentLevelProgress, 1) & 0xff); }
void PlayerData::SetCurrentLevelProgress(uint8_t v) { WriteInt(keys::kCurrentLevelProgress, v); }
uint8_t PlayerData::CurrentLevelIsOnce() { return uint8_t(ReadInt(keys::kCurrentLevelIsOnce, 0) & 0xff); }
void PlayerData::SetCurrentLevelIsOnce(uint8_t v) { WriteInt(keys::kCurrentLevelIsOnce, v); }
float PlayerData::CurrentLevelPlayedAmount() { return ReadFloat(keys::kCurrentLevelPlayedAmount, 0); }
void PlayerData::SetCurrentLevelPlayedAmount(float v) { WriteFloat(keys::kCurrentLevelPlayedAmount, v); }
float PlayerData::TemporaryPlayedAmount() { return ReadFloat(keys::kTemporaryPlayedAmount, 0); }
void PlayerData::SetTemporaryPlayedAmount(float v) { WriteFloat(keys::kTemporaryPlayedAmount, v); }

std::string PlayerData::doubleIAPFirstTime() { return ReadString(keys::kFirstTimeIAP, keys::kDefaultFirstTimeIAP); }
void PlayerData::SetdoubleIAPFirstTime(const std::string& v) { WriteString(keys::kFirstTimeIAP, v); }
float PlayerData::LastTimeFreeSpin() { return ReadFloat(keys::kLastTimeFreeSpin, 0); }
void PlayerData::SetLastTimeFreeSpin(float v) { WriteFloat(keys::kLastTimeFreeSpin, v); }
std::string PlayerData::CurrentDailyBonus() { return ReadString(keys::kDailyBonus, keys::kDefaultDailyBonus); }
void PlayerData::SetCurrentDailyBonus(const std::string& v) { WriteString(keys::kDailyBonus, v); }

bx::Result<Date> PlayerData::DiscountDay() {
    auto d = brondix::StringToDate(ReadString(keys::kDiscountDay, keys::kDefaultDiscountDay));
    if (!d) return bx::Error{std::string("stored \"") + keys::kDiscountDay + "\" cannot be read: " + d.error()};
    return d;
}
void PlayerData::SetDiscountDay(const Date& d) { WriteString(keys::kDiscountDay, brondix::DateToString(d)); }
std::string PlayerData::DiscountMap() { return ReadString(keys::kDiscountMap, keys::kDefaultDiscount); }
void PlayerData::SetDiscountMap(const std::string& v) { WriteString(keys::kDiscountMap, v); }
std::string PlayerData::DiscountCharacter() { return ReadString(keys::kDiscountCharacter, keys::kDefaultDiscount); }
void PlayerData::SetDiscountCharacter(const std::string& v) { WriteString(keys::kDiscountCharacter, v); }
std::string PlayerData::DiscountVehicle() { return ReadString(keys::kDiscountVehicle, keys::kDefaultDiscount); }
void PlayerData::SetDiscountVehicle(const std::string& v) { WriteString(keys::kDiscountVehicle, v); }

int PlayerData::GetInt(const char* key, int def) { return ReadInt(key, def); }
void PlayerData::SetInt(const char* key, int value) { WriteInt(key, value); }
std::string PlayerData::GetString(const char* key, const std::string& def) { return ReadString(key, def); }
void PlayerData::SetString(const char* key, const std::string& value) { WriteString(key, value); }

}  // namespace brondix
