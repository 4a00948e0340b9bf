/*
 * Claims one menu reward without a window by calling the game's own reward classes in the order
 * the menu would, and prints the outcome as one line of JSON. RunRewards first installs the
 * settings store and the device that those classes reach through shared state, then runs Daily,
 * Spin, Online or Video, which fill the same JSON object. The store and the device are locals, so
 * both are uninstalled again before the function returns from a claim.
 */
#include "app/rewards_command.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device_services.h"
#include "engine/store/settings_store.h"
#include "game/host/host_activity.h"
#include "game/progress/first_run.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"
#include "game/rewards/daily_panel.h"
#include "game/rewards/lucky_spin.h"
#include "game/rewards/online_reward.h"
#include "game/rewards/video_coins.h"

namespace brondix {

namespace {

constexpr float kStep = 0.02f;               // the menu scene's physics step and frame, seconds
// 180000 steps of 0.02 seconds make 3600 seconds.
constexpr int kMaxSpinSteps = 60 * 60 * 50;  // an hour of turning: a wheel that never stops is a fault

using nlohmann::json;

// Noon of the day in local time: the day the device reports whatever the zone.
int64_t NoonOf(const YearMonthDay& d) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = 12;
    // Lets mktime find out whether daylight saving applies on that day. Noon is far enough from
    // midnight that an hour's shift would not change the date.
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

json Unlocks() {
    return json{{"Dolls", PlayerData::ArrayToString(PlayerData::Dolls().value())},
                {"Vehicles", PlayerData::ArrayToString(PlayerData::Vehicles().value())},
                {"Props", PlayerData::ArrayToString(PlayerData::Props().value())},
                {"LevelBest", PlayerData::LongArrayToString(PlayerData::LevelBest().value())}};
}

void Daily(const Date& today, json& out) {
    DailyPanel panel;
    // Read before the check, so the difference below covers whatever the check and the claim do to
    // the balance.
    const int64_t before = PlayerData::Coin();
    const bool offered = panel.DayCheck(today);
    if (offered) panel.TakePrize();
    out["offered"] = offered;
    out["prize_kind"] = offered ? json("COIN") : json(nullptr);
    out["prize_id"] = offered ? json(panel.offered) : json(nullptr);  // the rung
    out["coins"] = PlayerData::Coin() - before;
    out["record"] = PlayerData::CurrentDailyBonus();
}

void Spin(const std::string& kind, double now, bx::Random& random, json& out) {
    LuckySpinUI wheel(random);
    wheel.Start();
    wheel.OnSecond(now);
    wheel.ShowLuckySpin();
    const int64_t before = PlayerData::Coin();
    // An empty kind matches neither branch and ends in the last one, which makes a paid spin the
    // default.
    if (kind == "free") {
        wheel.SpinWithFree();
    } else if (kind == "video") {
        wheel.SpinWithVideo();
        wheel.StartSpin();  // the desktop host's reply to a watched video
    } else {
        wheel.SpinWithCoin();
    }
    // Shows whether the spin was accepted. It must be read before the loop, which runs until the
    // flag is false again.
    const bool offered = wheel.spinning;
    // The balance is read twice to keep price and prize apart. From 500 coins, a charge of 100 and
    // a prize of 250 give spent 100, afterCharge 400 and, at 650 in the end, coins 250.
    const int64_t spent = before - PlayerData::Coin();
    const int64_t afterCharge = PlayerData::Coin();
    int steps = 0;
    // Physics and real time advance by the same step, so the turning runs as fast as the machine
    // allows and does not depend on the wall clock. 150 steps are reported as 3 seconds.
    for (; wheel.spinning && steps < kMaxSpinSteps; ++steps) {
        wheel.FixedStep(kStep);
        now += kStep;
        wheel.RealTime(kStep, now);
    }
    out["offered"] = offered;
    out["spent"] = spent;
    // A negative savePrize means no prize was settled; the test also guards the index into the
    // slots.
    if (offered && wheel.savePrize >= 0) {
        const SpinSlot& prize = wheel.slots[size_t(wheel.savePrize)];
        out["prize_kind"] = SlotTypeName(prize.sType);
        out["prize_id"] = prize.sType == SLOT_TYPE::COIN ? json(nullptr) : json(prize.num);
        out["slot"] = wheel.savePrize;
        out["name"] = wheel.view.lbName;
        out["icon"] = wheel.view.sprIcon;
        // Rounded to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
        out["off_pointer_deg"] = std::round(double(wheel.OffPointer(prize)) * 100) / 100;
        out["spin_seconds"] = std::round(double(steps) * kStep * 100) / 100;
        json rates = json::array();
        for (const auto& s : wheel.slots) rates.push_back(std::round(double(s.tempWinRate) * 1000) / 1000);
        out["rates"] = rates;
    } else {
        out["prize_kind"] = nullptr;
        out["prize_id"] = nullptr;
        // Drops a leading tag in brackets from the label: "[ff0000]01:30" becomes "01:30". Without
        // a bracket, find returns npos, adding 1 wraps it to 0, and the whole label is kept.
        if (!offered) out["free_spin_in"] = wheel.view.lbTimeLeft.substr(wheel.view.lbTimeLeft.find(']') + 1);
    }
    out["coins"] = PlayerData::Coin() - afterCharge;
    json record = Unlocks();
    record["LastTimeFreeSpin"] = PlayerData::LastTimeFreeSpin();
    out["record"] = record;
}

void Online(const Date& today, double elapsed, json& out) {
    OnlineReward reward;
    reward.Start(today, elapsed);
    const bool offered = reward.active && reward.hasReward();
    int64_t coins = 0;
    if (offered) {
        reward.ShowDiaglog();
        // The coins come from what Collect returns, not from a difference of balances as in the
        // other claims.
        coins = reward.Collect();
        reward.Hide();
    }
    out["offered"] = offered;
    out["prize_kind"] = offered ? json("COIN") : json(nullptr);
    out["prize_id"] = offered ? json(reward.savedStage) : json(nullptr);  // the stage collected
    out["coins"] = coins;
    out["clock"] = reward.minLabel + ":" + reward.secLabel;
    out["record"] = PlayerData::GetString(keys::kOnlineReward, keys::kDefaultOnlineReward);
}

int Video(int packId, bx::Random& random, json& out) {
    const int64_t before = PlayerData::Coin();
    // No pack chosen means the lucky coins: the roll is started by the video's reply and then
    // stepped until it stops, for at most 1000 frames or 20 seconds of game time.
    if (packId < 0) {
        PanelWatchAdsMenu roll(random);
        roll.ShowPanel();
        roll.WatchAds();
        roll.PlayCoin();  // the desktop host's reply
        for (int frames = 0; roll._isPlayCoin && frames < 1000; ++frames) roll.Update(kStep);
        out["offered"] = true;
        out["prize_kind"] = "COIN";
        out["prize_id"] = nullptr;
        out["digits"] = roll.one + roll.two + roll.three;
        out["coins"] = PlayerData::Coin() - before;
        out["record"] = PlayerData::doubleIAPFirstTime();
        return kExitDone;
    }
    const CoinPackContent* content = nullptr;
    for (const auto& p : RewardContent::Packs())
        if (p.id == packId) content = &p;
    // The option's range check only bounds the number, so an id without a pack is caught here,
    // before anything is claimed.
    if (!content) return Refuse("rewards", "--pack: the coin shop has no pack " + std::to_string(packId));
    ShopCoins shop;
    ItemInapp pack;
    pack.id = content->id;
    pack.coins = content->coins;
    // The pack and the shop point at each other and are linked before Start. Both are locals, so
    // neither may be used after this function.
    pack.shopcoinScript = &shop;
    shop.listInAppItem.push_back(&pack);
    shop.Start();
    // Read after Start but before the purchase, so it reports the state the claim began with.
    const bool doubled = pack.firstTimeicon;
    pack.callpurchase();
    pack.Video_CallBack();     // the desktop host's reply to the pack...
    shop.onSuccessPurchase();  // ...and to the shop that holds it
    shop.Update();
    out["offered"] = true;
    out["prize_kind"] = "COIN";
    out["prize_id"] = packId;
    out["first_time"] = doubled;
    out["coins"] = PlayerData::Coin() - before;
    out["record"] = PlayerData::doubleIAPFirstTime();
    return kExitDone;
}

}  // namespace

CLI::App* AddRewardsCommand(CLI::App& app, RewardsOptions& o) {
    CLI::App* cmd = AddCommand(app, "rewards", "claim one menu reward headless and print it as JSON");
    cmd->add_option("what", o.what, "daily, spin, online or video")
        ->required()
        ->check(check::OneOf({"daily", "spin", "online", "video"}));
    cmd->add_option("--date", o.date, "the calendar day, YYYY-MM-DD (default: today)")->check(check::CalendarDay());
    cmd->add_option("--time", o.time, "how long the game has run, HH:MM:SS (default 00:00:00)")
        ->check(check::ClockTime());
    // The upper bound is the largest 32-bit unsigned value, so the cast in RunRewards loses
    // nothing.
    cmd->add_option("--seed", o.seed, "seed of the random service")->check(check::Whole(0, 4294967295));
    cmd->add_option("--kind", o.kind, "spin: free, paid (default) or video")
        ->check(check::OneOf({"free", "paid", "video"}));
    cmd->add_option("--pack", o.pack, "video: the coin pack (0 to 9) whose video is watched; none: the lucky coins")
        ->check(check::Whole(0, RewardContent::kPackIds - 1));
    cmd->add_flag("--json", o.json, "print the outcome as one JSON object (the only form)");
    return cmd;
}

int RunRewards(const RewardsOptions& o, const SharedOptions& shared) {
    if (shared.level || shared.character || shared.mapTemplate)
        return Refuse("rewards", "--level, --character and --map-template choose an attempt, not a reward");
    if (!o.kind.empty() && o.what != "spin") return Refuse("rewards", "--kind is for spin only");
    if (o.pack >= 0 && o.what != "video") return Refuse("rewards", "--pack is for video only");

    // Without --store the claim is made in memory and leaves no trace. A named store that cannot
    // persist is refused below, before any claim.
    const std::string path = shared.store.value_or(bx::SettingsStore::kMemoryPath);
    bx::SettingsStore store(path);
    if (path != bx::SettingsStore::kMemoryPath && !store.IsPersistent()) {
        std::fprintf(stderr,
                     "brondix rewards: the settings store %s cannot be used (see the log line above); nothing was "
                     "claimed\n",
                     path.c_str());
        return kExitFailed;
    }
    PlayerData::Use(&store);
    bx::Device device;
    if (!o.date.empty()) device.SetNow(NoonOf(ParseCalendarDay(o.date)));
    UseGameDevice(&device);
    // The day is read back from the device even when --date was given, so the claim and the
    // printed date share one source.
    const bx::CalendarDate cd = device.LocalDate();
    const Date today{cd.day, cd.month, cd.year};
    const double elapsed = double(ParseClockTime(o.time));
    bx::Random random(uint32_t(o.seed));

    // Needs the store and the device in place, and comes before the claims so that their starting
    // balances already include anything it changes.
    StartMenuProgress();
    json out;
    out["command"] = o.what;
    out["date"] = fmt::format("{:04}-{:02}-{:02}", today.year, today.month, today.day);
    out["time"] = o.time;
    int status = kExitDone;
    if (o.what == "daily") Daily(today, out);
    else if (o.what == "spin") Spin(o.kind, elapsed, random, out);
    else if (o.what == "online") Online(today, elapsed, out);
    else status = Video(o.pack, random, out);
    // A refused pack has already been reported, so no JSON is printed for it.
    if (status == kExitDone) {
        out["coins_after"] = PlayerData::Coin();
        std::printf("%s\n", out.dump().c_str());
    }
    // Cleared while both locals still exist, so no pointer to them is left behind.
    UseGameDevice(nullptr);
    PlayerData::Use(nullptr);
    // A failed write is noticed only after the JSON is out, so a script has to check the exit code
    // as well as the output.
    if (status == kExitDone && store.WriteFailed()) {
        std::fprintf(stderr, "brondix rewards: the settings store %s could not be written; the reward was not kept\n",
                     path.c_str());
        return kExitFailed;
    }
    return status;
}

}  // namespace brondix
