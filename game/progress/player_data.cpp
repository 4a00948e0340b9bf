/*
 * Turns typed progress values into store entries and back, through one process-wide store pointer.
 * Plain numbers and texts pass through the small read and write helpers, which give the default or
 * drop the write while no store is set. Arrays, the discount day and the discount pairs pass
 * through ReadComposite, which can repair a damaged entry, so a read may also write. Coins are
 * clamped in both directions because they are kept in a float. Use() has to come before the first
 * access whose result should last.
 */
#include "game/progress/player_data.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/progress/first_run.h"

namespace brondix {

namespace {

// Borrowed: nothing here deletes it, so the store has to stay alive until Use() replaces it.
bx::SettingsStore* g_store = nullptr;

bx::SettingsStore* StoreOrWarn() {
    if (!g_store) {
        // Static, so the warning comes once per process, even when a store is set and later taken
        // away again.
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

// A composite text as stored, or afresh when it is missing or does not parse: the damaged text is
// kept aside first, so one bad value never blocks what reads it for good. A key with a default
// (`absentIsNormal`) reads its default silently while absent. `salvage` may give the text to start
// from instead of the fresh one, made of what the damaged text still holds.
template <class T, class Parse, class Salvage>
T ReadComposite(const char* key, Parse parse, const std::string& freshText, bool absentIsNormal, Salvage salvage) {
    auto* s = StoreOrWarn();
    // The fresh text must itself parse, as its result is opened without a check. The callers pass
    // an encoded first-run array or a constant such as "-1:0".
    auto fresh = [&] { return parse(freshText).value(); };
    if (!s) return fresh();
    // Asked separately because GetString answers an absent key with freshText, which parses just
    // as well as a stored value.
    const bool present = s->HasKey(key);
    // A value of another kind reads as its text; one with no text is kept aside by the store.
    const std::string text = s->GetString(key, freshText);
    auto parsed = parse(text);
    if (parsed && (present || absentIsNormal)) return std::move(parsed.value());
    // An absent key gets here only when absentIsNormal is false. Its fresh text is written now, so
    // the next read finds the key and stays quiet.
    if (!present) {
        bx::Log().warn("player data: \"{}\" is missing; started it afresh as {}", key, freshText);
        s->SetString(key, freshText);
        return fresh();
    }
    // Both the salvaged and the fresh text parse again, which the unchecked value() calls below
    // rely on.
    const std::optional<std::string> kept = salvage(text);
    const std::string restart = kept.value_or(freshText);
    std::string aside = s->KeepAside(key);
    // An empty name means that no copy was made. The entry is then left alone, since overwriting
    // it would lose the only damaged text; the next read goes through the same steps and warns
    // again.
    if (aside.empty()) {
        bx::Log().warn("player data: \"{}\" holds \"{}\", which cannot be read ({}) nor kept aside; it reads as {} "
                       "and stays as it is",
                       key, text, parsed.error(), restart);
        return parse(restart).value();
    }
    bx::Log().warn("player data: \"{}\" held \"{}\", which cannot be read ({}); kept it as \"{}\" and {} {}", key,
                   text, parsed.error(), aside, kept ? "kept what could be read:" : "started it afresh as", restart);
    // Overwritten only once the copy exists. From here on the key parses, so the repair and its
    // warning happen once for each damaged value.
    s->SetString(key, restart);
    return parse(restart).value();
}

// For values whose fields only make sense together: one bad field brings back the whole of
// freshText.
template <class T, class Parse>
T ReadComposite(const char* key, Parse parse, const std::string& freshText, bool absentIsNormal) {
    return ReadComposite<T>(key, parse, freshText, absentIsNormal,
                            [](const std::string&) { return std::optional<std::string>(); });
}

// An unlock or best-score array of which some fields cannot be read: every field that reads keeps
// its value, every other one takes the first run's value at its place (locked past its end), and
// the array is at least as long as the first run's. Nothing when no field reads at all.
template <class Int>
std::optional<std::string> SalvageArray(const std::string& text, const std::string& freshText, const char* locked) {
    const std::vector<std::string> fields = SplitFields(text), freshFields = SplitFields(freshText);
    std::string out;
    bool any = false;
    // With a first run of "1:0:0" and locked "0", the text "1:x:1:1:y" gives "1:0:1:1:0": x takes
    // the first run's 0 at its place, and y, past the first run's end, takes the locked value.
    for (size_t i = 0; i < std::max(fields.size(), freshFields.size()); ++i) {
        std::string field = i < freshFields.size() ? freshFields[i] : locked;
        if (i < fields.size()) {
            // Byte fields are parsed and masked just as StringToArray does it, so a salvaged field
            // reads as it would in an undamaged text: "300" becomes 44 and "-1" becomes 255.
            if constexpr (sizeof(Int) == 1) {
                if (auto v = ParseInt32(fields[i])) {
                    field = std::to_string(uint32_t(v.value()) & 0xffu);
                    any = true;
                }
            } else if (auto v = ParseInt64(fields[i])) {
                field = std::to_string(v.value());
                any = true;
            }
        }
        if (i) out += ':';
        out += field;
    }
    // Judged by the fields that parsed, not by `out`, which is filled with first-run values even
    // when nothing was readable.
    if (!any) return std::nullopt;
    return out;
}

// The discount texts: id and percentage, two decimal integers.
bx::Result<std::string> ParseDiscount(const std::string& text) {
    // A check without conversion: the stored text itself is returned. "-1:0" passes, "5" fails on
    // its field count and "5:x" on its second field.
    auto fields = SplitFields(text);
    if (fields.size() != 2) return bx::Error{"\"" + text + "\" is not an id:percentage pair"};
    for (const auto& f : fields)
        if (auto v = ParseInt32(f); !v) return bx::Error{v.error()};
    return text;
}

std::string ReadDiscount(const char* key) {
    return ReadComposite<std::string>(key, ParseDiscount, keys::kDefaultDiscount, true);
}

// NaN needs its own test, since both comparisons are false for it and it would pass as in range.
// The limits themselves count as in range.
bool IsBeyondCoinRange(float stored) {
    return std::isnan(stored) || double(stored) > double(PlayerData::kCoinLimit) ||
           double(stored) < -double(PlayerData::kCoinLimit);
}

// The range is symmetric, so a negative count stays negative and is not raised to 0.
int64_t ClampCoin(int64_t coins) { return std::clamp(coins, -PlayerData::kCoinLimit, PlayerData::kCoinLimit); }

}  // namespace

// Works from the next access on, as no value is held here; null brings back the storeless
// behaviour.
void PlayerData::Use(bx::SettingsStore* store) { g_store = store; }
bx::SettingsStore* PlayerData::Store() { return g_store; }

// A float holds 24 significant bits, so counts above 16777216 may shift: 16777217 is stored as
// 16777216.
float PlayerData::CoinToStored(int64_t coins) {
    // The conversion rounds to nearest, ties to even, under the default floating-point mode; the
    // limits are floats themselves, so a clamped count is stored exactly.
    return static_cast<float>(ClampCoin(coins));
}

int64_t PlayerData::CoinFromStored(float stored) {
    // Has to come first: NaN fails both range tests below and would reach the integer conversion,
    // which is undefined for it.
    if (std::isnan(stored)) return 0;
    // Compared as doubles, which hold the float and the limit exactly; only a value in range is
    // converted, the conversion of anything beyond the 64-bit count being undefined.
    if (double(stored) >= double(kCoinLimit)) return kCoinLimit;
    if (double(stored) <= -double(kCoinLimit)) return -kCoinLimit;
    // Truncation goes toward zero on both sides: 12.9 reads as 12 and -12.9 as -12.
    return static_cast<int64_t>(std::trunc(double(stored)));
}

int64_t PlayerData::Coin() {
    float stored = ReadFloat(keys::kCoin, 0);
    int64_t coins = CoinFromStored(stored);
    // The corrected count is returned but not written back, so the warning repeats with each read
    // until a new count is stored.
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
    // Only clamping is reported; the rounding to the nearest float stays silent.
    if (coins != ClampCoin(coins))
        bx::Log().warn("player data: {} coins are beyond the count's range; stored as {}", coins, ClampCoin(coins));
    WriteFloat(keys::kCoin, CoinToStored(coins));
}

void PlayerData::AddCoin(int64_t amount) {
    // The balance is read inside the lambda so that the read and the write share one atomic step;
    // a balance fetched earlier could be outdated and wipe out another credit.
    auto add = [amount] {
        int64_t now = Coin();
        // now lies within the limits, so neither bound below overflows.
        bool clamped = amount > 0 ? now > kCoinLimit - amount : amount < 0 && now < -kCoinLimit - amount;
        // The bound is tested before adding because the plain sum could overflow 64 bits. With now
        // at kCoinLimit - 5 and amount 10, now is above kCoinLimit - 10, so the sum becomes
        // kCoinLimit.
        int64_t sum = clamped ? (amount > 0 ? kCoinLimit : -kCoinLimit) : now + amount;
        if (clamped) bx::Log().info("player data: {} + {} coins stops at the count's limit {}", now, amount, sum);
        SetCoin(sum);
    };
    // Other processes may credit the same store file at the same moment.
    if (g_store) g_store->Atomically(add);
    else add();
}

int PlayerData::IsFirstTime() {
    auto* s = StoreOrWarn();
    if (!s) return 0;
    // Looks only at whether the keys exist and decodes nothing, so asking never sets off a repair
    // of the arrays.
    bool record = s->HasKey(keys::kCoin) || s->HasKey(keys::kDolls) || s->HasKey(keys::kLevelBest);
    // The second argument answers for an absent flag, which reads as 0 even beside a record; the
    // third answers for an unreadable one.
    return s->GetInt(keys::kIsFirstTime, 0, record ? 1 : 0);
}
void PlayerData::SetIsFirstTime(int v) { WriteInt(keys::kIsFirstTime, v); }

// These four arrays also set the shortest length a salvage gives back. A shorter stored text that
// parses is returned as it is, without being filled up.
std::vector<uint8_t> PlayerData::FirstRunDolls() { return CreateArray(10, 0, 1); }
std::vector<uint8_t> PlayerData::FirstRunVehicles() { return CreateArray(20, 0, 0); }
std::vector<uint8_t> PlayerData::FirstRunProps() { return CreateArray(20, 0, 0); }
std::vector<int64_t> PlayerData::FirstRunLevelBest() { return CreateLevelsArray(30, -1, 0); }

bx::Result<std::vector<uint8_t>> PlayerData::Dolls() {
    const std::string fresh = ArrayToString(FirstRunDolls());
    // The false makes an absent key worth a warning and a write of the first-run text. The lambda
    // can hold `fresh` by reference because it runs before this call returns.
    return ReadComposite<std::vector<uint8_t>>(keys::kDolls, brondix::StringToArray, fresh, false,
                                               [&](const std::string& t) {
                                                   return SalvageArray<uint8_t>(t, fresh, "0");
                                               });
}
// Replaces the whole array, so changing one entry takes a read first. The vector must not be
// empty: its text would not parse, and the next read would start again from the first run.
void PlayerData::SetDolls(const std::vector<uint8_t>& v) { WriteString(keys::kDolls, brondix::ArrayToString(v)); }
bx::Result<std::vector<uint8_t>> PlayerData::Vehicles() {
    const std::string fresh = ArrayToString(FirstRunVehicles());
    return ReadComposite<std::vector<uint8_t>>(keys::kVehicles, brondix::StringToArray, fresh, false,
                                               [&](const std::string& t) {
                                                   return SalvageArray<uint8_t>(t, fresh, "0");
                                               });
}
void PlayerData::SetVehicles(const std::vector<uint8_t>& v) {
    WriteString(keys::kVehicles, brondix::ArrayToString(v));
}
bx::Result<std::vector<uint8_t>> PlayerData::Props() {
    const std::string fresh = ArrayToString(FirstRunProps());
    return ReadComposite<std::vector<uint8_t>>(keys::kProps, brondix::StringToArray, fresh, false,
                                               [&](const std::string& t) {
                                                   return SalvageArray<uint8_t>(t, fresh, "0");
                                               });
}
void PlayerData::SetProps(const std::vector<uint8_t>& v) { WriteString(keys::kProps, brondix::ArrayToString(v)); }
bx::Result<std::vector<int64_t>> PlayerData::LevelBest() {
    const std::string fresh = LongArrayToString(FirstRunLevelBest());
    return ReadComposite<std::vector<int64_t>>(keys::kLevelBest, brondix::StringToLongArray, fresh, false,
                                               [&](const std::string& t) {
                                                   // A lost field past the first run's end becomes -1,
                                                   // not 0, because 0 is the score of an open map.
                                                   return SalvageArray<int64_t>(t, fresh, "-1");
                                               });
}
void PlayerData::SetLevelBest(const std::vector<int64_t>& v) {
    WriteString(keys::kLevelBest, brondix::LongArrayToString(v));
}

int PlayerData::CurrentLevelGoal() { return ReadInt(keys::kCurrentLevelGoal, 0); }
void PlayerData::SetCurrentLevelGoal(int v) { WriteInt(keys::kCurrentLevelGoal, v); }
// Keeps the low 8 bits of the stored int, so 300 reads as 44; an absent key reads as 1.
uint8_t PlayerData::CurrentLevelProgress() { return uint8_t(ReadInt(keys::kCurrentLevelProgress, 1) & 0xff); }
void PlayerData::SetCurrentLevelProgress(uint8_t v) { WriteInt(keys::kCurrentLevelProgress, v); }
uint8_t PlayerData::CurrentLevelIsOnce() { return uint8_t(ReadInt(keys::kCurrentLevelIsOnce, 0) & 0xff); }
void PlayerData::SetCurrentLevelIsOnce(uint8_t v) { WriteInt(keys::kCurrentLevelIsOnce, v); }
float PlayerData::CurrentLevelPlayedAmount() { return ReadFloat(keys::kCurrentLevelPlayedAmount, 0); }
void PlayerData::SetCurrentLevelPlayedAmount(float v) { WriteFloat(keys::kCurrentLevelPlayedAmount, v); }
float PlayerData::TemporaryPlayedAmount() { return ReadFloat(keys::kTemporaryPlayedAmount, 0); }
void PlayerData::SetTemporaryPlayedAmount(float v) { WriteFloat(keys::kTemporaryPlayedAmount, v); }

// Returned as stored, like CurrentDailyBonus: neither goes through ReadComposite, so the caller
// has to deal with a text that does not parse.
std::string PlayerData::doubleIAPFirstTime() { return ReadString(keys::kFirstTimeIAP, keys::kDefaultFirstTimeIAP); }
void PlayerData::SetdoubleIAPFirstTime(const std::string& v) { WriteString(keys::kFirstTimeIAP, v); }
float PlayerData::LastTimeFreeSpin() { return ReadFloat(keys::kLastTimeFreeSpin, 0); }
void PlayerData::SetLastTimeFreeSpin(float v) { WriteFloat(keys::kLastTimeFreeSpin, v); }
std::string PlayerData::CurrentDailyBonus() { return ReadString(keys::kDailyBonus, keys::kDefaultDailyBonus); }
void PlayerData::SetCurrentDailyBonus(const std::string& v) { WriteString(keys::kDailyBonus, v); }

bx::Result<Date> PlayerData::DiscountDay() {
    // An absent day gives the default without storing it, so the key stays absent until
    // SetDiscountDay.
    return ReadComposite<Date>(keys::kDiscountDay, brondix::StringToDate, keys::kDefaultDiscountDay, true);
}
// The date is encoded unchecked and tested by the next read: 31:2:2024 would be set aside there
// and replaced by the default day.
void PlayerData::SetDiscountDay(const Date& d) { WriteString(keys::kDiscountDay, brondix::DateToString(d)); }
std::string PlayerData::DiscountMap() { return ReadDiscount(keys::kDiscountMap); }
void PlayerData::SetDiscountMap(const std::string& v) { WriteString(keys::kDiscountMap, v); }
std::string PlayerData::DiscountCharacter() { return ReadDiscount(keys::kDiscountCharacter); }
void PlayerData::SetDiscountCharacter(const std::string& v) { WriteString(keys::kDiscountCharacter, v); }
std::string PlayerData::DiscountVehicle() { return ReadDiscount(keys::kDiscountVehicle); }
void PlayerData::SetDiscountVehicle(const std::string& v) { WriteString(keys::kDiscountVehicle, v); }

// These four reach the same entries as the typed methods but skip their clamping and parsing, so a
// key with its own method is better used through that.
int PlayerData::GetInt(const char* key, int def) { return ReadInt(key, def); }
void PlayerData::SetInt(const char* key, int value) { WriteInt(key, value); }
std::string PlayerData::GetString(const char* key, const std::string& def) { return ReadString(key, def); }
void PlayerData::SetString(const char* key, const std::string& value) { WriteString(key, value); }

}  // namespace brondix
