/*
 * Shows a DailyPanel's state on the menu's widgets. OnCreate builds the logic that the other
 * methods dereference, so it must run first. The day check in Start and the bound TakePrize both
 * end in Draw, which copies the logic's fields to the dialog and tiles.
 */
#include "game/rewards/daily_bonus_panel.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/progress/discount.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

void Show(bx::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void SetLabel(bx::Object* o, const std::string& text, const Rgba& c) {
    if (bx::Label* l = o ? o->GetComponent<bx::Label>() : nullptr) {
        l->text = text;
        l->color = {c.r, c.g, c.b, c.a};
    }
}

}  // namespace

void DailyBonusPanel::Read(bx::FieldReader& r) {
    r("dialog", dialog)("items", items)("cointextmenu", cointextmenu);
}

void DailyBonusPanel::OnCreate() {
    _logic = std::make_unique<DailyPanel>();
    BindMethod("TakePrize", [this] {
        // Read beforehand because TakePrize clears the flag; a second press then neither rewrites
        // the coin label nor logs a claim.
        const bool open = _logic->dialog;
        _logic->TakePrize();
        if (open) {
            if (bx::Label* l = cointextmenu.get()) l->text = _logic->cointextmenu;
            bx::Log().info("daily bonus: {} coins claimed, {} coins", _logic->todayPrize, PlayerData::Coin());
        }
        Draw();
    });
}

void DailyBonusPanel::Start() {
    _logic->DayCheck(LocalToday());
    Draw();
}

void DailyBonusPanel::Draw() {
    Show(dialog.get(), _logic->dialog);
    bx::Object* list = items.get();
    // `offered` stays -1 when no bonus is due, so the tiles keep their look behind the hidden
    // dialog.
    if (!list || _logic->offered < 0) return;
    for (size_t k = 0; k < _logic->listItems.size(); ++k) {
        bx::Object* tile = list->Find("Item" + std::to_string(k));
        if (!tile) continue;
        const ItemBonus& item = _logic->listItems[k];
        SetLabel(tile->Find("Amount"), item.lbAmount, item.amountColour);
        SetLabel(tile->Find("Day"), item.lbDay, item.dayColour);
        Show(tile->Find("Locker"), item.locker);
        Show(tile->Find("Tick"), item.tick);
        Show(tile->Find("Today"), int(k) == _logic->offered);
    }
}

}  // namespace brondix
