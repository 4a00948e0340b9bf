/*
 * Loads three JSON documents into one process-wide table, on the first use of an accessor or again
 * on Reload. Each document goes through its Check function, which gathers faults instead of
 * stopping at the first. A document with a fault is not read at all: its faults are logged and the
 * defaults set beforehand stay. The three are independent, so a damaged wheel leaves daily prizes
 * and packs usable. The conversions in Load test nothing themselves and rely on the checks.
 */
#include "game/rewards/reward_content.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace brondix {

namespace {

constexpr int kMaxCoins = 1000000;  // a coin slot, rung or pack beyond this is a typing slip

struct Tables {
    bool loaded = false;
    WheelContent wheel;
    std::vector<int> daily;
    std::vector<CoinPackContent> packs;
};

// A function-local static is built on the first call, so use from another file's static
// initialiser does not depend on initialisation order.
Tables& TheTables() {
    static Tables t;
    return t;
}

// The match is exact, so "coin" is refused. On failure `out` keeps its value, which
// CheckWheelDocument relies on.
bool ReadSlotType(const nlohmann::json& v, SLOT_TYPE& out) {
    if (!v.is_string()) return false;
    for (SLOT_TYPE t : {SLOT_TYPE::COIN, SLOT_TYPE::CHARACTER, SLOT_TYPE::VEHICLE, SLOT_TYPE::PROP, SLOT_TYPE::MAP})
        if (v.get_ref<const std::string&>() == SlotTypeName(t)) {
            out = t;
            return true;
        }
    return false;
}

// The type test comes first because get would throw on a string. A number written as 100.0 is a
// float in the JSON library and is refused too.
bool WholeIn(const nlohmann::json& v, int64_t lo, int64_t hi) {
    return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

// The fields an object may carry; any other is a fault.
void CheckKeys(const nlohmann::json& node, const std::string& at, std::initializer_list<const char*> known,
               std::vector<std::string>& faults) {
    // Unknown keys are reported because a misspelt optional field, such as freespinturns, would
    // otherwise quietly read as its default.
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) faults.push_back(fmt::format("{}/{}: not a field of this file", at, it.key()));
    }
}

// Success shows only in `*out`, which is set when the check finds nothing and left alone
// otherwise, so the caller must null it first. The pointer is borrowed from Templates; Load copies
// the values out and keeps no part of the document.
template <class Check>
std::vector<std::string> LoadChecked(const char* name, Check check, const nlohmann::json** out) {
    auto& templates = bx::Templates::Global();
    const std::string file = templates.PathOf(name);
    auto doc = templates.Document(name);
    if (!doc) return {doc.error()};
    std::vector<std::string> faults = check(*doc.value(), file);
    if (faults.empty()) *out = doc.value();
    return faults;
}

void Load(Tables& t) {
    // Set before reading, so a failed load is not repeated, and its errors not logged again, on
    // every access.
    t.loaded = true;
    // The defaults go in before any file is read. On a Reload this also drops the old values, even
    // when the new file turns out to be faulty.
    t.wheel = WheelContent{{SlotContent{SLOT_TYPE::COIN, 0, 100}}, INT32_MAX, 0};
    t.daily.assign(RewardContent::kRungs, 0);
    t.packs.clear();

    const nlohmann::json* doc = nullptr;
    auto faults = LoadChecked(RewardContent::kWheelFile, CheckWheelDocument, &doc);
    if (doc) {
        // The default slot has to go, or it would stay on the wheel as an extra slot with a rate
        // of 100.
        t.wheel.slots.clear();
        for (const auto& s : (*doc)["slots"]) {
            SlotContent slot;
            // The result can be ignored here, since the check has already accepted the type.
            ReadSlotType(s["sType"], slot.sType);
            slot.num = s.contains("num") ? s["num"].get<int>() : 0;
            slot.winrate = s["winrate"].get<float>();
            t.wheel.slots.push_back(slot);
        }
        t.wheel.spinPrice = (*doc)["spinPrice"].get<int>();
        t.wheel.freespinturns = doc->value("freespinturns", 0);
    } else {
        for (const auto& f : faults) bx::Log().error("lucky spin: {}; the wheel pays nothing and cannot be bought", f);
    }

    // Without this reset the pointer to the wheel document would make a failed daily load look
    // like a success.
    doc = nullptr;
    faults = LoadChecked(RewardContent::kDailyFile, CheckDailyDocument, &doc);
    if (doc) {
        for (int k = 0; k < RewardContent::kRungs; ++k)
            t.daily[size_t(k)] = (*doc)["dailyPrizes"][size_t(k)].get<int>();
    } else {
        for (const auto& f : faults) bx::Log().error("daily bonus: {}; every rung pays 0 coins", f);
    }

    doc = nullptr;
    faults = LoadChecked(RewardContent::kPacksFile, CheckPacksDocument, &doc);
    if (doc) {
        for (const auto& p : (*doc)["packs"]) t.packs.push_back({p["id"].get<int>(), p["coins"].get<int64_t>()});
    } else {
        for (const auto& f : faults) bx::Log().error("coin shop: {}; no coin pack is offered", f);
    }
}

Tables& Loaded() {
    Tables& t = TheTables();
    if (!t.loaded) Load(t);
    return t;
}

}  // namespace

const WheelContent& RewardContent::Wheel() {
    return Loaded().wheel;
}
const std::vector<int>& RewardContent::DailyPrizes() {
    return Loaded().daily;
}
const std::vector<CoinPackContent>& RewardContent::Packs() {
    return Loaded().packs;
}
// References handed out by the accessors stay bound to the same table and show the new values, but
// pointers and iterators to entries inside the vectors do not survive.
void RewardContent::Reload() {
    Load(TheTables());
}

std::vector<std::string> CheckWheelDocument(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::string> faults;
    if (!doc.is_object()) return {file + ": must be an object with \"slots\" and \"spinPrice\""};
    CheckKeys(doc, file + ":", {"slots", "spinPrice", "freespinturns"}, faults);
    if (!doc.contains("spinPrice") || !WholeIn(doc["spinPrice"], 1, kMaxCoins))
        faults.push_back(fmt::format("{}:/spinPrice: must be a whole number of coins from 1 to {}", file, kMaxCoins));
    if (doc.contains("freespinturns") && !WholeIn(doc["freespinturns"], 0, 100))
        faults.push_back(file + ":/freespinturns: must be a whole number from 0 to 100");
    if (!doc.contains("slots") || !doc["slots"].is_array() || doc["slots"].size() < 2 || doc["slots"].size() > 24) {
        faults.push_back(file + ":/slots: must be an array of 2 to 24 slots");
        // The loop below needs a real array, so the check ends here with the faults found so far.
        return faults;
    }
    double sum = 0;
    bool coinSlot = false;
    for (size_t i = 0; i < doc["slots"].size(); ++i) {
        const nlohmann::json& s = doc["slots"][i];
        const std::string at = fmt::format("{}:/slots/{}", file, i);
        if (!s.is_object()) {
            faults.push_back(at + ": must be an object");
            continue;
        }
        CheckKeys(s, at, {"sType", "num", "winrate"}, faults);
        // A slot whose type cannot be read stays COIN, so its num is checked as coins and it
        // counts as the coin slot. The fault recorded for the type still refuses the document.
        SLOT_TYPE type = SLOT_TYPE::COIN;
        if (!s.contains("sType") || !ReadSlotType(s["sType"], type))
            faults.push_back(at + "/sType: must be COIN, CHARACTER, VEHICLE, PROP or MAP");
        if (type == SLOT_TYPE::COIN) {
            coinSlot = true;
            if (!s.contains("num") || !WholeIn(s["num"], 1, kMaxCoins))
                faults.push_back(fmt::format("{}/num: a coin slot needs its coins, 1 to {}", at, kMaxCoins));
        } else if (s.contains("num")) {
            faults.push_back(at + "/num: an item slot draws its item before every spin; leave num out");
        }
        // The order matters: presence and type are tested before get is called. Only an accepted
        // rate enters the sum.
        if (!s.contains("winrate") || !s["winrate"].is_number() || !std::isfinite(s["winrate"].get<double>()) ||
            s["winrate"].get<double>() <= 0 || s["winrate"].get<double>() > 100)
            faults.push_back(at + "/winrate: must be a chance in percent above 0 and at most 100");
        else sum += s["winrate"].get<double>();
    }
    if (!coinSlot) faults.push_back(file + ":/slots: needs a coin slot (the wheel falls back on it)");
    // Tested only when all else is right, because refused rates are missing from the sum. Three
    // slots of 33.3333 give 99.9999 and pass, while three of 33.33 give 99.99 and fail.
    if (faults.empty() && std::fabs(sum - 100) > 1e-3)
        faults.push_back(fmt::format("{}:/slots: the base rates add up to {} %, not 100 %", file, sum));
    return faults;
}

std::vector<std::string> CheckDailyDocument(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::string> faults;
    if (!doc.is_object()) return {file + ": must be an object with \"dailyPrizes\""};
    CheckKeys(doc, file + ":", {"dailyPrizes"}, faults);
    // The size must match exactly, since Load indexes all kRungs entries without a test of its
    // own.
    if (!doc.contains("dailyPrizes") || !doc["dailyPrizes"].is_array() ||
        doc["dailyPrizes"].size() != size_t(RewardContent::kRungs)) {
        faults.push_back(
            fmt::format("{}:/dailyPrizes: must be an array of the {} rungs' coins", file, RewardContent::kRungs));
        return faults;
    }
    for (size_t i = 0; i < doc["dailyPrizes"].size(); ++i)
        if (!WholeIn(doc["dailyPrizes"][i], 1, kMaxCoins))
            faults.push_back(
                fmt::format("{}:/dailyPrizes/{}: must be a whole number of coins from 1 to {}", file, i, kMaxCoins));
    return faults;
}

std::vector<std::string> CheckPacksDocument(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::string> faults;
    if (!doc.is_object()) return {file + ": must be an object with \"packs\""};
    CheckKeys(doc, file + ":", {"packs"}, faults);
    if (!doc.contains("packs") || !doc["packs"].is_array() || doc["packs"].empty() ||
        doc["packs"].size() > size_t(RewardContent::kPackIds)) {
        faults.push_back(fmt::format("{}:/packs: must be an array of 1 to {} packs", file, RewardContent::kPackIds));
        return faults;
    }
    // An id selects one first-time marker, so two packs with the same id would share a single
    // double. Only ids that pass the range test are entered here.
    std::set<int64_t> ids;
    for (size_t i = 0; i < doc["packs"].size(); ++i) {
        const nlohmann::json& p = doc["packs"][i];
        const std::string at = fmt::format("{}:/packs/{}", file, i);
        if (!p.is_object()) {
            faults.push_back(at + ": must be an object");
            continue;
        }
        CheckKeys(p, at, {"id", "coins"}, faults);
        if (!p.contains("id") || !WholeIn(p["id"], 0, RewardContent::kPackIds - 1))
            faults.push_back(fmt::format("{}/id: must be a pack id from 0 to {}", at, RewardContent::kPackIds - 1));
        else if (!ids.insert(p["id"].get<int64_t>()).second)
            faults.push_back(fmt::format("{}/id: pack {} is listed twice", at, p["id"].get<int64_t>()));
        if (!p.contains("coins") || !WholeIn(p["coins"], 1, kMaxCoins))
            faults.push_back(fmt::format("{}/coins: must be a whole number of coins from 1 to {}", at, kMaxCoins));
    }
    return faults;
}

}  // namespace brondix
