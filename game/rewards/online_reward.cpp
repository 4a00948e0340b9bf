/*
 * Runs a clock of seconds that pays coins at set stages. Start restores the clock from the stored
 * day and stage, Tick advances it through increaseTime, and reaching a stage above the stored one
 * stops it and puts up the collect state. Collect pays the stages between the stored one and
 * savedStage, writes the new stage and lets the clock run on. Start has to come first, since it
 * sets the clock and decides whether the reward is active.
 */
#include "game/rewards/online_reward.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "game/host/host_activity.h"
#include "game/lang/language_data.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"

namespace brondix {

bx::Result<OnlineStage> OnlineStage::FromText(const std::string& text) {
    const auto fields = SplitFields(text);
    if (fields.size() < 4) return bx::Error{"\"" + text + "\" is not day:month:year:stage"};
    int v[4];
    for (size_t k = 0; k < 4; ++k) {
        auto n = ParseInt32(fields[k]);
        if (!n) return bx::Error{"\"" + text + "\" is not day:month:year:stage"};
        v[k] = n.value();
    }
    const Date day{v[0], v[1], v[2]};
    if (!IsValidDate(day)) return bx::Error{"\"" + text + "\" holds no real date"};
    // The stage later indexes timeStage in Start, so a value outside the table must be turned away
    // here.
    if (v[3] < 0 || v[3] >= OnlineReward::kStages) return bx::Error{"\"" + text + "\" holds no stage from 0 to 6"};
    return OnlineStage(day, v[3]);
}

void OnlineStage::UpdateStage(int newStage) {
    stage = newStage;
    Save();
}

void OnlineStage::Save() const {
    PlayerData::SetString(keys::kOnlineReward, ToString());
}

std::string OnlineStage::ToString() const {
    return DateToString(onlineDay) + ":" + std::to_string(stage);
}

void OnlineItem::SetItem(int prize, int min, int sec, bool done) {
    lbPrize = std::to_string(prize);
    lbTime = fmt::format("{:02}:{:02}", min, sec);
    tick = done;
    lbTimeShown = !done;
}

int OnlineReward::StoredStage() const {
    auto s = OnlineStage::FromText(PlayerData::GetString(keys::kOnlineReward, keys::kDefaultOnlineReward));
    return s ? s->stage : -1;
}

void OnlineReward::Start(const Date& today, double elapsed) {
    const int lang = GameConfig::LanguageIndex();
    title = LanguageData::Text(TextKey::ONLINE_REWARD, lang);
    collectLabel = LanguageData::Text(TextKey::COLLECT, lang);
    auto stored = OnlineStage::FromText(PlayerData::GetString(keys::kOnlineReward, keys::kDefaultOnlineReward));
    if (!stored) {
        bx::Log().warn("online reward: the stored record {}; the reward rests for this visit", stored.error());
        active = false;
        return;
    }
    active = true;
    int stage = stored->stage;
    // A record from an earlier day starts over at stage 0; the same day keeps its stage.
    if (IsEarlier(stored->onlineDay, today)) {
        OnlineStage(today, 0).Save();
        stage = 0;
    }
    // The clock resumes from the collected stage's threshold: stage 2 with 5.7 seconds elapsed
    // gives 1200 + 5, and the immediate increaseTime below shows 20:06.
    currentTime = timeStage[size_t(stage)] + int(std::floor(elapsed));
    if (currentTime < timeStage.back()) {
        timerRunning = true;
        _untilTick = 1;
        increaseTime();
    }
}

void OnlineReward::Tick(float dt) {
    if (!timerRunning) return;
    _untilTick -= dt;
    // A long frame is caught up second by second: 0.2 left and a dt of 2.5 give three steps and
    // leave 0.7. timerRunning is tested again each time because increaseTime stops the clock at a
    // reward.
    while (timerRunning && _untilTick <= 0) {
        _untilTick += 1;
        increaseTime();
    }
}

void OnlineReward::increaseTime() {
    ++currentTime;
    minLabel = fmt::format("{:02}", currentTime / 60);
    secLabel = fmt::format("{:02}", currentTime % 60);
    if (hasReward()) {
        timerRunning = false;
        ShowCollect(CheckTime(currentTime));
    }
}

// Searches from the highest stage down, so 1250 seconds gives stage 2 and anything under 600 gives
// 0.
int OnlineReward::CheckTime(int cTime) const {
    for (int k = kStages - 1; k >= 1; --k)
        if (timeStage[size_t(k)] <= cTime) return k;
    return 0;
}

bool OnlineReward::hasReward() const {
    const int stage = StoredStage();
    // An unreadable record reads as -1 and never counts as a reward.
    return stage >= 0 && stage < CheckTime(currentTime);
}

void OnlineReward::FillItems() {
    const int reached = CheckTime(currentTime);
    for (int k = 0; k < kStages - 1; ++k) {
        const int t = timeStage[size_t(k + 1)];
        // Row k stands for stage k + 1, as stage 0 pays nothing. The tick marks a stage reached,
        // whether or not it has been collected.
        listItem[size_t(k)].SetItem(rewardStage[size_t(k + 1)], t / 60, t % 60, k < reached);
    }
}

void OnlineReward::ShowCollect(int currentStage) {
    FillItems();
    collectBox = true;
    collectLabelShown = true;
    timeRunOBJ = false;
    savedStage = currentStage;
    RungBox();
    tingObject = true;
}

void OnlineReward::ShowTime() {
    FillItems();
    collectBox = false;
    collectLabelShown = false;
    timeRunOBJ = true;
    NgungRungBox();
    tingObject = false;
}

void OnlineReward::ShowDiaglog() {
    CallHost("ShowOnline");
    if (!active) return;
    const int stage = StoredStage();
    if (stage >= 0 && stage < CheckTime(currentTime)) ShowCollect(CheckTime(currentTime));
    else ShowTime();
    coinLabelWhite = true;
    dialog = true;
}

int64_t OnlineReward::Collect() {
    auto stored = OnlineStage::FromText(PlayerData::GetString(keys::kOnlineReward, keys::kDefaultOnlineReward));
    if (!stored) return 0;
    // A second press, or a record raised meanwhile, finds nothing left to pay.
    if (savedStage <= stored->stage) return 0;
    int64_t sum = 0;
    // With stage 1 stored and savedStage 3 this pays 200 + 300 = 500.
    for (int k = stored->stage + 1; k <= savedStage && k < kStages; ++k) sum += rewardStage[size_t(k)];
    PlayerData::AddCoin(sum);
    lbCoin = std::to_string(PlayerData::Coin());
    stored->UpdateStage(savedStage);
    bx::Log().debug("update ostage: {}", savedStage);
    ShowTime();
    // The clock stood still while the reward waited; it resumes with a full second ahead, unless
    // the last stage is already reached.
    if (currentTime < timeStage.back()) {
        timerRunning = true;
        _untilTick = 1;
    }
    return sum;
}

void OnlineReward::Hide() {
    coinLabelWhite = false;
    dialog = false;
}

}  // namespace brondix
