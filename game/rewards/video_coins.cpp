/*
 * Pays coins for watched videos in three ways: a digit roll with a random prize, a fixed amount on
 * a pack tile's reply, and a pack's own coins on the success path. Calling the host only asks;
 * crediting waits for a reply method or, for the roll and the success path, for a later Update.
 * Tiles leave their id and coins in the success object, whose Update pays them once its flag is
 * raised. The stored first-time markers decide whether that payment is doubled.
 */
#include "game/rewards/video_coins.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/host/host_activity.h"
#include "game/lang/language_data.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"
#include "game/progress/text_codec.h"
#include "game/rewards/reward_content.h"

namespace brondix {

void DigitRoll::WatchAds() {
    // Assigned char by char: a literal here trips a false overlap warning of the compiler.
    for (std::string* d : {&one, &two, &three}) d->assign(1, '-');
    CallHost(_hostMethod, hostCaller);
}

// The prize is drawn before the roll starts, so the digits shown meanwhile have no bearing on it.
// A call during a roll draws again and restarts the two seconds.
void DigitRoll::PlayCoin() {
    _nextCoin = _random.Range(100, 999);
    _timeRun = 2;
    _isPlayCoin = true;
}

void DigitRoll::Update(float dt) {
    if (!_isPlayCoin) return;
    // All three places show the same random digit while rolling.
    one = two = three = std::to_string(_random.Range(0, 9));
    _timeRun -= dt;
    if (_timeRun < 0) {
        // Cleared before paying, so a roll pays once.
        _isPlayCoin = false;
        ShowReward(_nextCoin);
    }
}

void DigitRoll::ShowReward(int reward) {
    // A reward of 407 shows "4", "0" and "7". Above 999 the first place would hold more than one
    // digit.
    one = std::to_string(reward / 100);
    two = std::to_string(reward % 100 / 10);
    three = std::to_string(reward % 10);
    PlayerData::AddCoin(reward);
    if (onCoinsChanged) onCoinsChanged();
}

namespace {

std::vector<std::string> MarkerFields(bool& damaged) {
    const std::string text = PlayerData::doubleIAPFirstTime();
    std::vector<std::string> fields = SplitFields(text);
    // Compared before the resize, which would hide a wrong count. Missing fields are filled with
    // "0" and surplus ones cut off.
    damaged = fields.size() != size_t(RewardContent::kPackIds);
    fields.resize(size_t(RewardContent::kPackIds), "0");
    for (auto& f : fields)
        if (f != "0" && f != "1") {
            damaged = true;
            f.assign(1, '0');
        }
    if (damaged)
        bx::Log().warn("coin packs: the first-time markers \"{}\" are damaged; what cannot be read counts as used",
                       text);
    return fields;
}

}  // namespace

bool FirstTimeMarkers::IsOpen(int id) {
    if (id < 0 || id >= RewardContent::kPackIds) return false;
    bool damaged = false;
    return MarkerFields(damaged)[size_t(id)] == "1";
}

void FirstTimeMarkers::Use(int id) {
    // An id outside the ten, such as the initial savedID of -1, leaves the stored text untouched.
    if (id < 0 || id >= RewardContent::kPackIds) return;
    bool damaged = false;
    auto fields = MarkerFields(damaged);
    fields[size_t(id)].assign(1, '0');
    std::string text;
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k) text.push_back(':');
        text.append(fields[k]);
    }
    PlayerData::SetdoubleIAPFirstTime(text);
}

void CoinPackSuccess::onSuccessPurchase() {
    bx::Log().debug("onSuccessPurchase");
    issuccesspurchase = true;
}

int64_t CoinPackSuccess::Update() {
    if (!issuccesspurchase) return 0;
    // Cleared first, so one success is credited in one frame only.
    issuccesspurchase = false;
    // The marker is read before Use closes it, or the double would never be paid. With savedCoin
    // at 5000 and the marker open this pays 10000, and 5000 the next time.
    const int64_t credit = FirstTimeMarkers::IsOpen(savedID) ? 2 * savedCoin : savedCoin;
    PlayerData::AddCoin(credit);
    if (onCoinsChanged) onCoinsChanged();
    FirstTimeMarkers::Use(savedID);
    return credit;
}

void ItemInapp::callpurchase() {
    CallHost("CashVideo", hostCaller);
}

void ItemInapp::Video_CallBack() {
    PlayerData::AddCoin(10000);
    if (onCoinsChanged) onCoinsChanged();
    if (shopcoinScript) {
        shopcoinScript->savedID = id;
        shopcoinScript->savedCoin = coins;
    }
}

void ItemInapp::ShowFirstTime() {
    firstTimeicon = FirstTimeMarkers::IsOpen(id);
    firstTimeLabel = LanguageData::Text(TextKey::FIRST_TIME, GameConfig::LanguageIndex());
}

// The id and coins are handed over at the press, whereas ItemInapp does so only on the host's
// reply.
void ItemInappCanvas::callpurchase() {
    CallHost("CashVideoInGame", hostCaller);
    if (shopcoinScript) {
        shopcoinScript->savedID = id;
        shopcoinScript->savedCoin = coins;
    }
    ++tScaleRestarts;
}

void ItemInappCanvas::CashVideoInGame_CallBack() {
    PlayerData::AddCoin(10000);
    if (onCoinsChanged) onCoinsChanged();
}

void ShopCoins::Start() {
    issuccesspurchase = false;
    UpdateListInAppItem();
}

void ShopCoins::OnEnable() {
    shown = true;
    if (onCoinsChanged) onCoinsChanged();
}

void ShopCoins::callclose() {
    if (onCoinsChanged) onCoinsChanged();
    shown = false;
}

// Update is not virtual, so this version hides the base's and runs only when called on a
// ShopCoins. The tiles are refreshed after the base has closed the marker, so their first-time
// icon goes out in the same frame.
int64_t ShopCoins::Update() {
    if (!issuccesspurchase) return 0;
    const int64_t credit = CoinPackSuccess::Update();
    UpdateListInAppItem();
    return credit;
}

void ShopCoins::UpdateListInAppItem() {
    for (ItemInapp* item : listInAppItem)
        if (item) item->ShowFirstTime();
}

void ShopCoins::UpdateSavedPrefData() {
    FirstTimeMarkers::Use(savedID);
}

}  // namespace brondix
