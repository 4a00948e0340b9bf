#include "game/gameplay/hud_seams.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/media/camera.h"
#include "engine/core/object.h"
#include "game/progress/player_data.h"

namespace brondix {

void IngameUI::OnCreate() {
    BindMethod("HideGoal", [this] { HideGoal(); });
    BindMethod("ShowCoin", [this] { ShowCoin(); });
}

void IngameUI::ShowScore(int64_t score, int64_t best) {
    scoreText = "得分: " + std::to_string(score);
    bestScoreText = "最高分: " + std::to_string(best);
}

void IngameUI::ShowCoin() { coinText = std::to_string(PlayerData::Coin()); }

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

void PowerBar::SetValue(float v) { _value = v < 0 ? 0 : (v > 1 ? 1 : v); }

float PowerBar::ChargeStep(float value, float& mul) {
    if (value >= 1) mul = -1;
    if (value <= 0) mul = 1;
    float delta = std::fabs((1 - value + 0.2f) * 0.04f) * mul;
    float v = value + delta;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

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

void CameraFollow::SetPositionToTarget() {
    if (bx::Object* t = Target.get()) {
        bx::Vec3 p = t->transform.position();
        transform().SetPosition({p.x, p.y, transform().position().z});
    }
}

void CameraFollow::LateUpdate() {
    if (auto* view = GetComponent<bx::Camera>()) view->orthoSize = orthographicSize;
    bx::Object* t = Target.get();
    if (!IsFollowTarget || !t) return;
    bx::Vec3 here = transform().position(), there = t->transform.position();
    float dt = bx::engine().time.unscaledDeltaTime;
    float k = followTime > 0 ? 1 - std::exp(-dt / followTime) : 1;
    transform().SetPosition({here.x + (there.x - here.x) * k, here.y + (there.y - here.y) * k, here.z});
}

void FlyingText::Start() { object()->world().Destroy(object(), life); }

}  // namespace brondix
