/*
 * Formats the figures of a finished attempt, fills the linked labels and shows the panel, keeping
 * a copy in `last`. The coin amount is recomputed with the shared payout rule for display; opening
 * the panel pays nothing. The rate dialog is separate: Rate opens the store page, adds its reward
 * once and refreshes the HUD's counter, while Later and Never just close the dialog.
 */
#include "game/gameplay/panel_end_game.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/device_services.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/ingame_ui.h"
#include "game/progress/game_device.h"
#include "game/progress/game_settings.h"
#include "game/progress/player_data.h"

namespace brondix {

void PanelEndGame::Read(bx::FieldReader& r) {
    r("CoinText", CoinText)("DamageText", DamageText)("AirText", AirText)("FlipText", FlipText)("BoneText", BoneText)(
        "VehicleText", VehicleText)("dialog", dialog);
}

void PanelEndGame::OnCreate() {
    BindMethod("HidePanelEndGame", [this] { HidePanelEndGame(); });
    BindMethod("ShowRateDialog", [this] { ShowRateDialog(); });
    BindMethod("Rate", [this] { Rate(); });
    BindMethod("Later", [this] { Later(); });
    BindMethod("Never", [this] { Never(); });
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
    // The amount just paid: the payout rule, with the extra coins only when there are some.
    f.coins = PayoutCoins(score.TotalScore, selectedID, vehicleID, additionalCoin > 0 ? additionalCoin : 0);
    f.coinLine = std::to_string(f.coins);
    f.damageLine = std::to_string(score.DamageScore);
    // Points come first and the count follows in brackets: 300 points over 4 seconds reads "300
    // (~4 秒)".
    f.airLine = std::to_string(score.AirScore) + " (~" + std::to_string(airTime) + " 秒)";
    f.flipLine = std::to_string(score.FlipScore) + " (" + std::to_string(flipTimes) + " 圈)";
    f.boneLine = std::to_string(score.BreakScore) + " (" + std::to_string(boneCount) + " 次)";
    // The vehicle row depends on points, not parts, so parts that scored nothing leave it hidden.
    f.vehicleRowShown = score.VehicleScore != 0;
    if (f.vehicleRowShown) f.vehicleLine = std::to_string(score.VehicleScore) + " (" + std::to_string(partCount) + " 部分)";

    auto set = [](const bx::Link<bx::Label>& link, const std::string& text) {
        if (bx::Label* l = link.get()) l->text = text;
    };
    set(CoinText, f.coinLine);
    set(DamageText, f.damageLine);
    set(AirText, f.airLine);
    set(FlipText, f.flipLine);
    set(BoneText, f.boneLine);
    if (bx::Label* l = VehicleText.get()) {
        // The row is the parent of the text's parent.
        bx::Object* cell = l->object()->parent();
        // Set in both directions, because a row hidden by one attempt has to return when a later
        // one scores with a vehicle.
        if (bx::Object* row = cell ? cell->parent() : nullptr) row->SetActive(f.vehicleRowShown);
        if (f.vehicleRowShown) l->text = f.vehicleLine;
    }
    last = f;
    bx::Log().info("end panel: score {}, coins paid {}, coins {}", score.TotalScore, f.coins, PlayerData::Coin());
    ++playcount;
    shown = true;
    // Activated last, so the panel appears with its new texts already in place.
    object()->SetActive(true);
}

void PanelEndGame::HidePanelEndGame() {
    shown = false;
    object()->SetActive(false);
}

void PanelEndGame::Rate() {
    // The dialog is gone after the first press; a second call (a stray key or message) pays nothing.
    if (_rated) return;
    // Set before the page opens and the coins are added, so a repeated call finds it. It lives in
    // this component and is not saved, so a newly created panel can pay again.
    _rated = true;
    GameDevice().OpenUrl(GameSettings::StorePageUrl());
    // The reward does not depend on whether the page opened.
    PlayerData::AddCoin(RATE_COINS);
    if (GameplayController* gc = GameplayController::instance)
        if (IngameUI* ui = gc->gameUI.get()) ui->ShowCoin();
    HideDialog();
}

void PanelEndGame::Later() { HideDialog(); }
void PanelEndGame::Never() { HideDialog(); }

// Nothing is stored: the next visit of the scene shows the dialog again as the scene sets it.
void PanelEndGame::HideDialog() {
    if (bx::Object* d = dialog.get()) d->SetActive(false);
}

}  // namespace brondix
