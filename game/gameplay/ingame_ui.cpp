/*
 * Turns named messages from the scene's buttons and panels into calls on the gameplay controller,
 * and shows scores, coins and goals on linked labels. OnCreate binds the names. Update then does
 * the per-frame work: it credits a purchase flagged by onSuccessPurchase and moves the power bar
 * while it is held. The controller is reached through its singleton and the panels through links,
 * and each is checked for null, so an absent one turns that step into a no-op. Texts go to members
 * first and to labels second, so they stay readable without labels.
 */
#include "game/gameplay/ingame_ui.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/power_bar.h"
#include "game/host/host_activity.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"
#include "game/progress/text_codec.h"

namespace brondix {

using State = GameState::State;

namespace {

void Show(const bx::Link<bx::Object>& link, bool on) {
    if (bx::Object* o = link.get()) o->SetActive(on);
}

// Null covers a missing parent, a missing child and a child without a label, so callers need one
// check only.
bx::Label* LabelOfChild(bx::Object* parent, size_t index) {
    bx::Object* c = parent ? parent->Child(index) : nullptr;
    return c ? c->GetComponent<bx::Label>() : nullptr;
}

}  // namespace

// The strings are the keys used in scene data, so renaming one here breaks the link in every scene
// that sets it, while renaming the member alone does not.
void IngameUI::Read(bx::FieldReader& r) {
    r("score", score)("bestScore", bestScore)("coin", coin)("buttonProps", buttonProps)(
        "buttonOverview", buttonOverview)("PauseGroup", PauseGroup)("Goal", Goal)("panelshopcoins", panelshopcoins)(
        "listInAppItem", listInAppItem)("adsPanel", adsPanel)("flyingCoinTemplate", flyingCoinTemplate)(
        "menuScene", menuScene);
}

void IngameUI::OnCreate() {
    // Messages and Invoke find methods by these strings. ShowGoal's timed hide depends on the
    // "HideGoal" binding below.
    BindMethod("OnDownPowerBar", [this] { OnDownPowerBar(); });
    BindMethod("OnUpPowerBar", [this] { OnUpPowerBar(); });
    BindMethod("OnClickResetPowerbar", [this] { OnClickResetPowerbar(); });
    BindMethod("HideGoal", [this] { HideGoal(); });
    BindMethod("ShowCoin", [this] { ShowCoin(); });
    BindMethod("PauseGame", [this] { PauseGame(); });
    BindMethod("ResumeGame", [this] { ResumeGame(); });
    BindMethod("ToMenu", [this] { ToMenu(); });
    BindMethod("NextPose", [this] { NextPose(); });
    BindMethod("PrevPose", [this] { PrevPose(); });
    BindMethod("SelectVehicle", bx::Component::Method([this](const bx::MessageArg& a) {
                   // An argument that does not hold an int is logged and dropped, so the current
                   // vehicle stays selected.
                   if (const int* id = std::get_if<int>(&a)) SelectVehicle(*id);
                   else bx::Log().warn("SelectVehicle: expected a vehicle id");
               }));
    BindMethod("ShopCoins", [this] { ShopCoins(); });
    BindMethod("CloseShopCoins", [this] { CloseShopCoins(); });
    BindMethod("ShowWatchAds", [this] { ShowWatchAds(); });
    BindMethod("HideWatchAds", [this] { HideWatchAds(); });
    BindMethod("onSuccessPurchase", [this] { onSuccessPurchase(); });
    // A HUD pack's press records the pack for the success that may follow its video.
    BindMethod("SetSavedPack", bx::Component::Method([this](const bx::MessageArg& a) {
                   // Any other argument type leaves the previous savedID in place. CreditPurchase
                   // reads it later together with savedCoin, so both must be set before the
                   // success arrives.
                   if (const int* id = std::get_if<int>(&a)) savedID = *id;
               }));
    BindMethod("SetSavedCoin", bx::Component::Method([this](const bx::MessageArg& a) {
                   if (const int* c = std::get_if<int>(&a)) savedCoin = *c;
               }));
}

void IngameUI::Start() { issuccesspurchase = false; }

void IngameUI::Update() {
    if (issuccesspurchase) CreditPurchase();
    if (pBarDown) ChargeFrame();
}

// Looked up afresh on each call, as the controller or its bar link may be absent; callers must
// check for null.
PowerBar* IngameUI::bar() const {
    GameplayController* gc = GameplayController::instance;
    return gc ? gc->pBar.get() : nullptr;
}

// ---- the power bar ----

void IngameUI::OnDownPowerBar() {
    pBarDown = true;
    if (PowerBar* b = bar()) b->HideTapHold();
}

void IngameUI::OnUpPowerBar() {
    // Cleared before the throw starts, so the next Update no longer moves the bar.
    pBarDown = false;
    if (GameplayController* gc = GameplayController::instance) gc->StartPush();
}

// A step per frame, not per second: fastest near empty, slowest near full, then back down.
void IngameUI::ChargeFrame() {
    PowerBar* b = bar();
    if (!b) return;
    float v = b->Value();
    // The direction changes only at the ends; between them mul keeps its last sign, which is what
    // makes the bar swing up and down.
    if (v >= 1) mul = -1;
    if (v <= 0) mul = 1;
    // The added 0.2 keeps the step above zero at a full bar, where the charge would otherwise
    // stick. At 0 the step is 1.2 * 0.04 = 0.048, at 0.5 it is 0.028 and at 1 it is 0.008, taken
    // downwards.
    delta = std::fabs((1 - v + 0.2f) * FIXED_DELTA) * mul;
    b->SetValue(v + delta);
}

void IngameUI::OnClickResetPowerbar() {
    delta = FIXED_DELTA;
    // An empty bar also restores the direction: ChargeFrame sets mul to 1 when it reads 0 or less.
    if (PowerBar* b = bar()) b->SetValue(0);
    if (GameplayController* gc = GameplayController::instance) {
        // The old attempt is cleared away before the new one is prepared.
        gc->CleanArea();
        gc->PrepareGame();
    }
    // The lock stays over the reset control until the host's reply to its video.
    if (bx::Object* g = object()->world().FindIncludingInactive("Gameplay"))
        if (auto* gc = g->GetComponent<GameplayController>())
            if (bx::Object* lock = gc->resetLock.get()) lock->SetActive(true);
}

// ---- labels and the goal panel ----

void IngameUI::ShowScore(int64_t s, int64_t best) {
    scoreText = "得分: " + std::to_string(s);
    bestScoreText = "最高分: " + std::to_string(best);
    if (bx::Label* l = score.get()) l->text = scoreText;
    if (bx::Label* l = bestScore.get()) l->text = bestScoreText;
}

void IngameUI::ShowCoin() {
    // The amount comes from PlayerData, not from an argument, so code that changes the coins has
    // to call this afterwards to refresh the counter.
    coinText = std::to_string(PlayerData::Coin());
    if (bx::Label* l = coin.get()) l->text = coinText;
}

// The parameter type is written brondix::Goal because the member link Goal hides the type's name
// inside this class.
void IngameUI::ShowGoal(float timer, const brondix::Goal& goal) {
    // Exactly -1 leaves the texts and the panel untouched. Any other value of 0 or below shows the
    // panel without a timed hide.
    if (timer == -1) return;
    float banked = PlayerData::CurrentLevelPlayedAmount();
    goalReward = std::to_string(goal.Reward);
    goalDescription = goal.Description();
    goalProgress = goal.GetAmountDescription(banked);
    // Reaching the amount exactly counts: 100 banked against a goal of 100 gives the reached
    // colour.
    goalReached = banked >= goal.Amount();
    bx::Object* panel = Goal.get();
    if (bx::Label* l = LabelOfChild(panel, 3)) l->text = goalReward;
    if (bx::Label* l = LabelOfChild(panel, 4)) l->text = goalDescription;
    if (bx::Label* l = LabelOfChild(panel, 5)) {
        l->text = goalProgress;
        l->color = goalReached ? kGoalReached : kGoalOpen;
    }
    goalShown = true;
    if (panel) panel->SetActive(true);
    if (timer > 0) Invoke("HideGoal", timer);
}

void IngameUI::HideGoal() {
    goalShown = false;
    Show(Goal, false);
}

// The overview button shifts along x with the prop button's state, to 835.3 when that is shown and
// 667.7 when it is not; y stays at 75.
void IngameUI::ShowPropButton(bool state) {
    propButtonShown = state;
    Show(buttonProps, state);
    if (bx::Object* o = buttonOverview.get())
        o->transform.SetLocalPosition(state ? kOverviewWithProps : kOverviewAlone);
}

// ---- pause and leaving ----

void IngameUI::PauseGame() {
    CallHost("ShowPause", object());
    Show(PauseGroup, true);
    if (GameplayController* gc = GameplayController::instance) gc->HideAdsButton();
    // Stops scaled game time. ResumeGame and a successful ToMenu are the two places here that set
    // it back to 1.
    bx::engine().time.timeScale = 0;
}

void IngameUI::ResumeGame() {
    bx::engine().time.timeScale = 1;
    Show(PauseGroup, false);
    if (GameplayController* gc = GameplayController::instance) {
        // The ads button belongs to preparation, so resuming in another state keeps it hidden.
        if (gc->CheckState(State::PREPARE)) gc->ShowAdsButton();
        else gc->HideAdsButton();
    }
}

// Read from the pause group's own active flag, not from timeScale, so a HUD without that link
// reports false.
bool IngameUI::paused() const {
    bx::Object* p = PauseGroup.get();
    return p && p->activeSelf();
}

void IngameUI::ToMenu() {
    if (menuScene.empty()) {
        bx::Log().info("to menu: this run plays the level only; staying here");
        return;
    }
    // Until the menu scene exists the pause panel stays up, so the game is not left frozen.
    if (!bx::Templates::Global().Exists("scenes/" + menuScene)) {
        bx::Log().info("to menu: the scene \"{}\" is not in the game yet; staying here", menuScene);
        return;
    }
    // The time scale is global and PauseGame has set it to 0, so it is restored before leaving or
    // the menu would start frozen.
    bx::engine().time.timeScale = 1;
    if (GameConfig::instance) GameConfig::instance->isLoadToLevels = true;
    object()->world().LoadScene(menuScene);
}

// ---- preparation choices ----

void IngameUI::NextPose() {
    if (GameplayController* gc = GameplayController::instance) gc->NextPose();
}
void IngameUI::PrevPose() {
    if (GameplayController* gc = GameplayController::instance) gc->PrevPose();
}
void IngameUI::SelectVehicle(int vehicleID) {
    if (GameplayController* gc = GameplayController::instance) gc->SelectVehicle(vehicleID);
}

// ---- coin shop, lucky coins, coin packs, the flying coin ----

void IngameUI::ShopCoins() {
    Show(panelshopcoins, true);
    UpdateListInAppItem();
}

void IngameUI::CloseShopCoins() { Show(panelshopcoins, false); }

namespace {

// Lets the ads panel methods choose between a panel that handles its own opening and closing and
// one that is merely switched on or off.
bool Binds(bx::Object* o, const char* method) {
    for (auto& c : o->components())
        if (c->HasMethod(method)) return true;
    return false;
}

}  // namespace

void IngameUI::ShowWatchAds() {
    bx::Object* p = adsPanel.get();
    if (!p) return;
    if (Binds(p, "ShowPanel")) p->SendMessage("ShowPanel");
    else p->SetActive(true);
}

void IngameUI::HideWatchAds() {
    bx::Object* p = adsPanel.get();
    if (!p) return;
    if (Binds(p, "HidePanel")) p->SendMessage("HidePanel");
    else p->SetActive(false);
}

// Visits the direct children only, and calls just the components that bind the method.
void IngameUI::UpdateListInAppItem() {
    bx::Object* list = listInAppItem.get();
    if (!list) return;
    for (size_t i = 0; i < list->childCount(); ++i) {
        bx::Object* pack = list->Child(i);
        for (auto& c : pack->components())
            if (c->HasMethod("ShowFirstTime")) c->CallMethod("ShowFirstTime");
    }
}

void IngameUI::onSuccessPurchase() {
    // Only raises the flag; the next Update does the crediting.
    issuccesspurchase = true;
}

void IngameUI::CreditPurchase() {
    // Lowered first, so the following frames do not credit the same success again.
    issuccesspurchase = false;
    std::string stored = PlayerData::doubleIAPFirstTime();
    std::vector<std::string> fields = SplitFields(stored);
    // The sign is tested before the cast, since a negative id would become a huge size_t. `known`
    // then guards each use of the id as an index.
    bool known = savedID >= 0 && size_t(savedID) < fields.size();
    if (!known)
        bx::Log().warn("coin pack {}: no such field in the first-time markers \"{}\"; credited once, markers kept",
                       savedID, stored);
    // A marker of "1" means the double is still unused. With markers 1, 1, 0 and savedCoin 500,
    // pack 1 pays 1000 and leaves "1:0:0", while pack 2 pays 500.
    bool first = known && fields[size_t(savedID)] == "1";
    PlayerData::AddCoin(first ? 2 * savedCoin : savedCoin);
    ShowCoin();
    if (known) {
        fields[size_t(savedID)] = "0";
        std::string joined;
        for (size_t i = 0; i < fields.size(); ++i) joined += (i ? ":" : "") + fields[i];
        PlayerData::SetdoubleIAPFirstTime(joined);
    }
    // Runs after the marker is stored, so the packs refresh against the new state.
    UpdateListInAppItem();
}

// The flight's end credits the coin. A collected coin is never lost: without a flight it lands at
// once, and without anything to land on it is credited here.
void IngameUI::ShowCoinEatOnMap(bx::Vec3 /*spawnPosition: the flight runs between the template's own ends*/) {
    auto& templates = bx::Templates::Global();
    bx::Object* coinObject = nullptr;
    if (flyingCoinTemplate.empty() || !templates.Exists(flyingCoinTemplate)) {
        bx::Log().warn("flying coin: no template \"{}\"; the coin is credited at once", flyingCoinTemplate);
    } else if (auto made = templates.Instantiate(object()->world(), flyingCoinTemplate, object())) {
        coinObject = made.value();
        // A handled message hands the credit over to the landing. Each early return here must skip
        // the credit below, or the coin would be paid twice.
        if (coinObject->SendMessage("PlayForward")) return;
        bx::Log().warn("flying coin \"{}\" has no position tween; it lands at once", flyingCoinTemplate);
        if (coinObject->SendMessage("OnDoneTween")) return;
        // This object can neither fly nor land, so it is removed before the direct credit instead
        // of staying on screen.
        object()->world().Destroy(coinObject);
    }
    // Reached when the template is missing, cannot be instantiated, or handles neither message.
    PlayerData::AddCoin(MAP_COIN);
    ShowCoin();
}

}  // namespace brondix
