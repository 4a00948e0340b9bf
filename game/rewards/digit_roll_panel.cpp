/*
 * Connects a DigitRoll to its labels and panel object. Messages and frame updates go to the logic,
 * and Sync copies its three digits to the labels. roll() builds the logic on first use through the
 * subclass's Make, so callers need not wait for OnCreate.
 */
#include "game/rewards/digit_roll_panel.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/lang/language_data.h"
#include "game/progress/game_config.h"

namespace brondix {

void DigitRollPanel::Read(bx::FieldReader& r) {
    r("one", one)("two", two)("three", three)("panel", panel)("coinCounter", coinCounter)("lbTitle", lbTitle)(
        "lbWatch", lbWatch)("lbCancel", lbCancel);
}

DigitRoll& DigitRollPanel::roll() {
    if (!_roll) {
        _roll = Make(bx::Engine::HasCurrent() ? bx::engine().random : _fallback);
        _roll->hostCaller = object();
        _roll->onCoinsChanged = [this] {
            if (bx::Object* c = coinCounter.get()) c->SendMessage("ShowCoin");
        };
        // Takes over the panel's state in the scene, so that `shown` agrees with what is visible
        // from the start.
        if (bx::Object* p = PanelObject()) _roll->shown = p->activeSelf();
    }
    return *_roll;
}

void DigitRollPanel::OnCreate() {
    roll();
    BindMethod("ShowPanel", [this] { ShowPanel(); });
    BindMethod("HidePanel", [this] { HidePanel(); });
    BindMethod("WatchAds", [this] {
        roll().WatchAds();
        Sync();
    });
    BindMethod("PlayCoin", [this] { roll().PlayCoin(); });
}

void DigitRollPanel::Start() {
    const int lang = GameConfig::LanguageIndex();
    const std::pair<const bx::Link<bx::Label>*, TextKey> captions[] = {
        {&lbTitle, TextKey::TRY_YOUR_LUCK}, {&lbWatch, TextKey::WATCH}, {&lbCancel, TextKey::CANCEL}};
    for (auto& [link, key] : captions)
        if (bx::Label* l = link->get()) l->text = LanguageData::Text(key, lang);
    Sync();
}

void DigitRollPanel::ShowPanel() {
    roll().ShowPanel();
    // Follows `shown` instead of assuming success, which leaves the decision to open with the
    // logic.
    if (bx::Object* p = PanelObject()) p->SetActive(roll().shown);
    Sync();
}

void DigitRollPanel::HidePanel() {
    roll().HidePanel();
    if (bx::Object* p = PanelObject()) p->SetActive(false);
}

void DigitRollPanel::Update() {
    // Without an engine the step is 0, so no time passes for the roll.
    roll().Update(bx::Engine::HasCurrent() ? bx::engine().time.deltaTime : 0);
    Sync();
}

void DigitRollPanel::OnDisable() {
    // The HUD's twin stops with its object: a roll cut short pays its coins now, never later or never.
    DigitRoll& r = roll();
    if (r._isPlayCoin) {
        // Cleared before paying, so that neither a second disable nor a later update finds the
        // roll still running and pays it again.
        r._isPlayCoin = false;
        r.ShowReward(r._nextCoin);
        Sync();
    }
}

void DigitRollPanel::Sync() {
    const DigitRoll& r = roll();
    if (bx::Label* l = one.get()) l->text = r.one;
    if (bx::Label* l = two.get()) l->text = r.two;
    if (bx::Label* l = three.get()) l->text = r.three;
}

}  // namespace brondix
