/*
 * Runs a prize wheel and writes what is to be drawn into `view`. StartSpin weighs the slots by
 * what is still locked and draws the prize before the wheel moves, so the motion only acts out a
 * settled result. FixedStep turns the wheel at full speed in phase 0, slows it in phase 1 and pays
 * when it stops; RealTime then blinks the lamps in phase 2 until Finish ends the spin.
 * HideLuckySpin may cut in during a spin and pays a prize not yet granted.
 */
#include "game/rewards/lucky_spin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/host/host_activity.h"
#include "game/lang/catalogue_names.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

constexpr float kBlinkSeconds = 0.15f;
// FixedStep sets the count to 1 at the stop, so nine lamp changes follow and the tenth wait ends
// the spin: 1.5 s in all.
constexpr int kBlinks = 10;

// fmod keeps the sign of its input, hence the correction: -90 becomes 270, and 725 becomes 5.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Whether item `id` of the kind is still locked in the stored arrays; an id beyond them is not a
// candidate (it has nowhere to be stored).
struct Unlocks {
    std::vector<uint8_t> dolls, vehicles, props;
    std::vector<int64_t> maps;
    Unlocks()
        : dolls(PlayerData::Dolls().value()),
          vehicles(PlayerData::Vehicles().value()),
          props(PlayerData::Props().value()),
          maps(PlayerData::LevelBest().value()) {}
    // 1 locked, 0 unlocked, -1 outside the stored array.
    int Locked(SLOT_TYPE t, int id) const {
        if (id < 0) return -1;
        const size_t i = size_t(id);
        switch (t) {
            case SLOT_TYPE::CHARACTER: return i < dolls.size() ? dolls[i] == 0 : -1;
            case SLOT_TYPE::VEHICLE: return i < vehicles.size() ? vehicles[i] == 0 : -1;
            case SLOT_TYPE::PROP: return i < props.size() ? props[i] == 0 : -1;
            // A map is locked while its best score is negative; 0 already means open. The other
            // kinds store a zero byte for locked.
            case SLOT_TYPE::MAP: return i < maps.size() ? maps[i] < 0 : -1;
            default: return -1;
        }
    }
};

}  // namespace

LuckySpinUI::LuckySpinUI(bx::Random& random, const WheelContent& wheel)
    : spinPrice(wheel.spinPrice), freespinturns(wheel.freespinturns), _random(random) {
    const size_t n = wheel.slots.size();
    for (size_t k = 0; k < n; ++k) {
        SpinSlot s;
        s.sType = wheel.slots[k].sType;
        s.num = wheel.slots[k].num;
        // Angles grow counter-clockwise. Of eight slots, slot 2 gets -90, wrapped to 270, which
        // lies to the right of the top.
        s.winrate = wheel.slots[k].winrate;
        // Clockwise from the top, as the eye reads the wheel.
        s.transfrom = Wrap360(-360.0f * float(k) / float(n));
        s.tempWinRate = s.winrate;
        slots.push_back(s);
    }
}

void LuckySpinUI::Start() {
    PlayerData::SetLastTimeFreeSpin(0);
}

void LuckySpinUI::OnSecond(double now) {
    // A stored time of 0 or more is the start of a countdown; a negative one means that none is
    // running.
    if (PlayerData::LastTimeFreeSpin() >= 0 && freespinturns == 0) ShowTimeLeft(now);
}

void LuckySpinUI::ShowTimeLeft(double now) {
    // With a duration of 300, a start at 100 and now at 250, 150 seconds remain, shown as
    // "[b]02:30".
    const int secs = int(std::nearbyint(double(freespinduration) - now + double(PlayerData::LastTimeFreeSpin())));
    if (secs <= 0) {
        view.timerTweenForward = true;
        // One turn is granted, and OnSecond then stops calling here because its count is no longer
        // 0. The button groups are left alone during a spin; Finish shows the free one afterwards.
        freespinturns = 1;
        PlayerData::SetLastTimeFreeSpin(kFreeSpinWaiting);
        if (!spinning) {
            view.groupPayToSpin = false;
            view.groupFreeSpin = true;
        }
        view.tickicon = true;
        return;
    }
    view.timerTweenForward = false;
    if (!spinning) {
        view.groupPayToSpin = true;
        view.groupFreeSpin = false;
    }
    view.lbTimeLeft = fmt::format("[b]{:02}:{:02}", secs / 60, secs % 60);
    view.tickicon = false;
}

void LuckySpinUI::ShowLuckySpin() {
    view.coinLabelWhite = true;
    view.groupPayToSpin = freespinturns <= 0;
    view.groupFreeSpin = !view.groupPayToSpin;
    view.trathuong = false;
    view.panel = true;
}

void LuckySpinUI::HideLuckySpin(double now) {
    view.coinLabelWhite = false;
    view.panel = false;
    _routine = false;
    if (!spinning) return;
    // `spinning` stays true while the lamps blink, after the prize has been paid. `_granted` keeps
    // a close at that moment from paying twice.
    if (!_granted && savePrize >= 0) Reward(slots[size_t(savePrize)]);
    if (freespinturns == 0 && PlayerData::LastTimeFreeSpin() < 0) {
        PlayerData::SetLastTimeFreeSpin(float(now));
        view.tickicon = false;
    }
    spinning = false;
}

void LuckySpinUI::SpinWithCoin() {
    if (spinning) return;
    if (PlayerData::Coin() < spinPrice) return;
    PlayerData::AddCoin(-int64_t(spinPrice));
    if (onCoinsChanged) onCoinsChanged();
    StartSpin();
}

void LuckySpinUI::SpinWithVideo() {
    if (spinning) return;
    // Only asks the host for the video; no turn starts here.
    CallHost("SpinVideo", hostCaller);
}

void LuckySpinUI::SpinWithFree() {
    if (spinning) return;
    if (freespinturns > 0) {
        --freespinturns;
        StartSpin();
    }
}

void LuckySpinUI::StartSpin() {
    // A second reply to a video while the wheel turns must not restart it.
    if (spinning) return;
    view.backButtonTaps = false;
    view.groupPayToSpin = false;
    view.groupFreeSpin = false;
    // The order matters: this call sets the items and rates that the draw reads next.
    PrepareReward();
    savePrize = getRandomPrize();
    _granted = false;
    // No slot can pay, so the buttons hidden above are brought back and the wheel stays still.
    if (savePrize < 0) {
        view.backButtonTaps = true;
        view.groupPayToSpin = freespinturns <= 0;
        view.groupFreeSpin = !view.groupPayToSpin;
        return;
    }
    spinning = true;
    spinSpeed = baseSpeed;
    // Step 1 of the routine: lamps, highlights and the turns before the slow-down.
    view.sprsang = "sadd3";
    for (auto& s : slots) s.lightUp = false;
    bx::Log().debug("{}", slots[size_t(savePrize)].ToString());
    // Range leaves out its upper bound, as the candidate index in PrepareReward relies on, so this
    // is two to four full turns, 720 to 1440 degrees.
    _remaining = float(_random.Range(2, 5) * 360);
    _target = 2;
    phase = 0;
    _routine = true;
}

// Unit vector with y up: angle 0 is the top and 90 points left, (-1, 0).
void LuckySpinUI::SlotDirection(const SpinSlot& slot, float& x, float& y) const {
    const float a = (slot.transfrom + view.wheel) * float(M_PI) / 180.0f;
    x = -std::sin(a);
    y = std::cos(a);
}

// Signed distance from the pointer: 350 is returned as -10.
float LuckySpinUI::OffPointer(const SpinSlot& slot) const {
    float a = Wrap360(slot.transfrom + view.wheel);
    return a > 180 ? a - 360 : a;
}

void LuckySpinUI::FixedStep(float dt) {
    if (!_routine || phase > 1 || !spinning) return;
    const float step = spinSpeed * dt;
    view.wheel = Wrap360(view.wheel + step);
    _remaining -= step;
    if (phase == 1) {
        // Speed falls with the angle left: with 150 of 300 degrees to go it is half of baseSpeed.
        // It would fade without ever reaching the end, so a speed below 2 counts as stopped.
        spinSpeed = _remaining * baseSpeed / _target;
        if (spinSpeed < 2 || _remaining <= 0) phase = 2;
    } else if (_remaining <= 0) {
        phase = 1;
        // The counter-clockwise angle that brings the prize slot under the pointer, at least half a turn.
        float dx = 0, dy = 0;
        SlotDirection(slots[size_t(savePrize)], dx, dy);
        const float px = 0, py = 1;  // toPointerDirection
        // acos cannot tell left from right, so the sign of the cross product decides. A slot at
        // the left gives 90, corrected to 270; one at the right gives 90, raised to 450. The clamp
        // keeps rounding from pushing the value outside what acos accepts.
        float a = std::acos(std::clamp(dx * px + dy * py, -1.0f, 1.0f)) * 180.0f / float(M_PI);
        if (dx * py - dy * px < 0) a = 360 - a;
        if (a < 180) a += 360;
        // A whole number from -5 to 4 degrees, so the wheel does not stop at the exact centre each
        // time.
        a += float(_random.Range(-5, 5));
        _remaining = _target = a;
    }
    // Reached once per spin, because phase 2 makes the next FixedStep return at its top.
    if (phase == 2) {
        SpinSlot& prize = slots[size_t(savePrize)];
        prize.lightUp = true;
        Reward(prize);
        view.sprsang = "sadd";
        _blinks = 1;
        _blinkWait = kBlinkSeconds;
    }
}

void LuckySpinUI::RealTime(float realDt, double now) {
    if (!_routine || phase != 2) return;
    _blinkWait -= realDt;
    // Catches up after a long frame: with 0.15 s left to wait, a frame of 0.4 s makes two lamp
    // changes and leaves 0.05 s.
    while (_routine && _blinkWait <= 0) {
        if (_blinks >= kBlinks) {
            Finish(now);
            return;
        }
        view.sprsang = _blinks % 2 == 0 ? "sadd" : "sadd3";
        ++_blinks;
        _blinkWait += kBlinkSeconds;
    }
}

void LuckySpinUI::Finish(double now) {
    _routine = false;
    view.sprsang = "spindenled";
    // Starts the countdown to the next free turn if none is running. The pay buttons return with
    // the next ShowTimeLeft, once `spinning` is false.
    if (freespinturns == 0 && PlayerData::LastTimeFreeSpin() < 0) {
        PlayerData::SetLastTimeFreeSpin(float(now));
    } else if (freespinturns > 0) {
        view.groupPayToSpin = false;
        view.groupFreeSpin = true;
    }
    spinning = false;
}

void LuckySpinUI::PoolFor(SLOT_TYPE t, const std::vector<int>*& seed, const std::vector<int>*& price) const {
    switch (t) {
        case SLOT_TYPE::CHARACTER: seed = &cseed, price = &cprice; return;
        case SLOT_TYPE::VEHICLE: seed = &vseed, price = &vprice; return;
        case SLOT_TYPE::PROP: seed = &pseed, price = &pprice; return;
        default: seed = &mseed, price = &mprice; return;
    }
}

// Picks a random locked item for each slot that is not a coin slot and sets the rates for this
// spin. `winrate` is left untouched, so reductions do not add up from spin to spin.
void LuckySpinUI::PrepareReward() {
    const Unlocks unlocks;
    float excess = 0;
    int count = 0;
    for (SpinSlot& s : slots) {
        if (s.sType == SLOT_TYPE::COIN) {
            s.tempWinRate = s.winrate;
            continue;
        }
        const std::vector<int>*seed = nullptr, *price = nullptr;
        PoolFor(s.sType, seed, price);
        std::vector<size_t> candidates;
        // The two lists are parallel, and the shorter one sets the end.
        for (size_t j = 0; j < seed->size() && j < price->size(); ++j) {
            const int locked = unlocks.Locked(s.sType, (*seed)[j]);
            if (locked < 0)
                bx::Log().warn("lucky spin: {} {} has no place in the stored unlocks; it is not offered",
                               SlotTypeName(s.sType), (*seed)[j]);
            else if (locked == 1) candidates.push_back(j);
        }
        if (candidates.empty()) {
            // An emptied slot holds -1 and rate 0, and gets no share below, so the running sum
            // cannot land on it.
            s.num = -1;
            s.tempWinRate = 0;
            excess += s.winrate;
            ++count;
            continue;
        }
        const size_t k = candidates[size_t(_random.Range(0, int(candidates.size())))];
        s.num = (*seed)[k];
        const int value = (*price)[k];
        const int n = int(float(value) / 900.0f);
        if (value > spinPrice && n >= 2) {
            // A price of 2700 gives n = 3 and takes 4 off the rate: 10 becomes 6, and 4 goes to
            // the excess. The result does not drop below 0.5.
            s.tempWinRate = s.winrate - 2.0f * float(n - 1);
            if (s.tempWinRate < 0.5f) s.tempWinRate = 0.5f;
            else if (s.tempWinRate > s.winrate) s.tempWinRate = s.winrate;
            excess += s.winrate - s.tempWinRate;
            if (excess > 0) ++count;
        } else {
            s.tempWinRate = s.winrate;
        }
    }
    const int rest = int(slots.size()) - count;
    // Every slot lowered or emptied: nothing to share the rates onto.
    const float share = rest > 0 ? excess / float(rest) : 0.0f;
    for (SpinSlot& s : slots) {
        if (s.tempWinRate > 0) s.tempWinRate += share;
        bx::Log().debug("{}", s.ToString());
    }
}

// Draws from 0 to 99 and returns the first slot whose running sum exceeds it: with rates 30, 50
// and 20 a draw of 30 falls to slot 1. If the rates add up to less than the draw, slot 0 pays when
// it has a prize, otherwise the first coin slot.
int LuckySpinUI::getRandomPrize() {
    if (slots.empty()) return -1;
    const int r = _random.Range(0, 100);
    float sum = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        sum += slots[k].tempWinRate;
        if (float(r) < sum) return int(k);
    }
    const SpinSlot& first = slots.front();
    if (first.sType == SLOT_TYPE::COIN || first.num >= 0) return 0;
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].sType == SLOT_TYPE::COIN) {
            bx::Log().warn(
                "lucky spin: the draw {} passed every slot and the first has no item left; the first coin "
                "slot pays",
                r);
            return int(k);
        }
    bx::Log().warn("lucky spin: the draw {} passed every slot and no slot can pay; the spin grants nothing", r);
    return -1;
}

void LuckySpinUI::Reward(const SpinSlot& prize) {
    // Set before the early return below, so a prize that cannot be stored also counts as settled
    // and closing the panel does not try it again.
    _granted = true;
    view.backButtonTaps = true;
    const int lang = GameConfig::LanguageIndex();
    if (prize.sType == SLOT_TYPE::COIN) {
        PlayerData::AddCoin(prize.num);
        if (onCoinsChanged) onCoinsChanged();
        view.lbName = CoinPrizeName(prize.num);
        view.sprIcon = CoinPrizeIcon(prize.num);
    } else {
        // Reads the arrays afresh instead of keeping those from the start of the spin, so unlocks
        // stored in between survive the write back.
        const Unlocks unlocks;
        if (unlocks.Locked(prize.sType, prize.num) < 0) {
            bx::Log().warn("lucky spin: {} {} cannot be stored; the spin grants nothing", SlotTypeName(prize.sType),
                           prize.num);
            return;
        }
        const size_t i = size_t(prize.num);
        switch (prize.sType) {
            case SLOT_TYPE::CHARACTER: {
                auto a = unlocks.dolls;
                a[i] = 1;
                PlayerData::SetDolls(a);
                break;
            }
            case SLOT_TYPE::VEHICLE: {
                auto a = unlocks.vehicles;
                a[i] = 1;
                PlayerData::SetVehicles(a);
                break;
            }
            case SLOT_TYPE::PROP: {
                auto a = unlocks.props;
                a[i] = 1;
                PlayerData::SetProps(a);
                break;
            }
            default: {
                // A map opened meanwhile keeps its best score.
                auto a = unlocks.maps;
                if (a[i] < 0) a[i] = 0;
                PlayerData::SetLevelBest(a);
                break;
            }
        }
        const CatalogueKind kind = CatalogueKindOf(prize.sType);
        view.lbName = CatalogueName(kind, prize.num, lang);
        view.sprIcon = Catalogue::Item(kind, prize.num).icon;
    }
    bx::Log().debug("{}", view.lbName);
    view.trathuong = true;
}

}  // namespace brondix
