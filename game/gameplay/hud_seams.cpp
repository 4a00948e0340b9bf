/*
 * Keeps what the HUD shows as plain values and texts, and copies them onto the scene's labels and
 * objects in LateUpdate. Scores, goals and figures can therefore be set at any time, and a missing
 * label costs nothing but its display. The power bar's charge comes from a step function that
 * keeps no state of its own, and the end panel stores a snapshot of the attempt together with its
 * payout.
 */
#include "game/gameplay/hud_seams.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/level/delete_coin_after_done.h"
#include "game/progress/player_data.h"

namespace brondix {

void IngameUI::OnCreate() {
    // Invoke finds a method by its text name, so this binding must exist before ShowGoal schedules
    // HideGoal.
    BindMethod("HideGoal", [this] { HideGoal(); });
    BindMethod("ShowCoin", [this] { ShowCoin(); });
}

void IngameUI::ShowScore(int64_t score, int64_t best) {
    scoreText = "得分: " + std::to_string(score);
    bestScoreText = "最高分: " + std::to_string(best);
}

void IngameUI::ShowCoin() { coinText = std::to_string(PlayerData::Coin()); }

void IngameUI::ShowCoinEatOnMap(bx::Vec3 /*spawnPosition*/) {
    bx::World& world = object()->world();
    DeleteCoinAfterDone* coin = nullptr;
    if (!flyingCoinTemplate.empty())
        if (auto made = bx::Templates::Global().Instantiate(world, flyingCoinTemplate, object())) {
            coin = made.value()->GetComponent<DeleteCoinAfterDone>();
            if (!coin) {
                bx::Log().warn("flying coin \"{}\" has no DeleteCoinAfterDone; the coin is credited at once",
                               flyingCoinTemplate);
                world.Destroy(made.value());
            }
        }
    if (!coin) {  // no flight to show: the coin still counts
        PlayerData::AddCoin(DeleteCoinAfterDone::COIN_VALUE);
        ShowCoin();
        return;
    }
    // The callback holds a checked reference, not the raw pointer: if the coin is gone before its
    // flight ends, get() gives null and the landing is skipped.
    bx::Ref<DeleteCoinAfterDone> landing(coin);
    bx::engine().tweens.MoveLocal(coin->object(), coinFlightEnd, coinFlightTime, bx::Ease::QuadIn).OnComplete([landing] {
        if (DeleteCoinAfterDone* c = landing.get()) c->OnDoneTween();
    });
}

// A timer of -1 shows nothing, 0 shows the goal until HideGoal is called, and 3 also schedules the
// hiding after 3. Progress is read from the banked amount at this moment and is not refreshed
// later.
void IngameUI::ShowGoal(float timer, const Goal& goal) {
    if (timer == -1) return;
    float banked = PlayerData::CurrentLevelPlayedAmount();
    goalReward = std::to_string(goal.Reward);
    goalDescription = goal.Description();
    goalProgress = goal.GetAmountDescription(banked);
    goalReached = banked >= goal.Amount();
    goalShown = true;
    if (timer > 0) Invoke("HideGoal", timer);
}

void IngameUI::HideGoal() { goalShown = false; }

void IngameUI::Read(bx::FieldReader& r) {
    r("flyingCoinTemplate", flyingCoinTemplate)("coinFlightEnd", coinFlightEnd)("coinFlightTime", coinFlightTime);
    r("scoreLabel", scoreLabel)("bestLabel", bestLabel)("coinLabel", coinLabel)("goalLabel", goalLabel);
}

void IngameUI::LateUpdate() {
    if (auto* l = scoreLabel.get()) l->text = scoreText;
    if (auto* l = bestLabel.get()) l->text = bestScoreText;
    if (auto* l = coinLabel.get()) l->text = coinText;
    if (auto* l = goalLabel.get()) {
        l->object()->SetActive(goalShown);
        l->text = goalDescription + "  " + (goalReached ? "[6CE06CFF]" : "[FFE066FF]") + goalProgress + "[-]";
    }
}

void PowerBar::LateUpdate() {
    if (auto* f = fill.get()) f->fillAmount = _value;
    if (auto* h = startHint.get()) h->SetActive(startShown);
}

void PanelEndGame::LateUpdate() {
    if (auto* p = panel.get()) p->SetActive(shown);
    auto* l = figuresLabel.get();
    // There are no figures until OpenPanelEndGame has run once, and a hidden panel keeps its old
    // text.
    if (!l || !shown || !last) return;
    const Figures& f = *last;
    l->text = fmt::format(
        "得分 {}\n空中 {}  翻转 {}  伤害 {}\n断骨 {}  撕裂 {}\n[FFE066FF]+{}[-]", f.score.TotalScore,
        f.score.AirScore, f.score.FlipScore, f.score.DamageScore, f.score.BreakScore, f.score.TearScore, f.coins);
}

void PowerBar::SetValue(float v) { _value = v < 0 ? 0 : (v > 1 ? 1 : v); }

// The step shrinks as the bar fills: at 0 it is 1.2 * 0.04 = 0.048, at 0.5 it is 0.028, and at 1
// the bar turns round with 0.008, giving 0.992. The caller must keep mul between calls, since it
// alone remembers the direction between the two ends.
float PowerBar::ChargeStep(float value, float& mul) {
    if (value >= 1) mul = -1;
    if (value <= 0) mul = 1;
    float delta = std::fabs((1 - value + 0.2f) * 0.04f) * mul;
    float v = value + delta;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Replays the charge step by step from a clamped start, rising at first: two frames from 0 give
// 0.048, then 0.048 + 0.04608 = 0.09408. A start of 1 turns downward on the first step, and zero
// or negative frames return the clamped start.
float PowerBar::ValueAfterHold(int frames, float start) {
    float v = start < 0 ? 0 : (start > 1 ? 1 : start), mul = 1;
    for (int i = 0; i < frames; ++i) v = ChargeStep(v, mul);
    return v;
}

void PanelEndGame::OpenPanelEndGame(const PlayerScore& score, int airTime, int flipTimes, int boneCount,
                                    int partCount, int selectedID, int vehicleID, int additionalCoin) {
    Figures f;
    f.score = score;
    f.airTime = airTime;
    f.flipTimes = flipTimes;
    f.boneCount = boneCount;
    f.partCount = partCount;
    f.selectedID = selectedID;
    f.vehicleID = vehicleID;
    f.additionalCoin = additionalCoin;
    // Additional coins never occur in play (nothing raises them); the line then matches the payout.
    f.coins = PayoutCoins(score.TotalScore, selectedID, vehicleID, additionalCoin > 0 ? additionalCoin : 0);
    last = f;
    ++playcount;
    shown = true;
}

}  // namespace brondix
