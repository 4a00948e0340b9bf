/*
 * Turns key presses into the calls that the on-screen controls make, checked once per update from
 * the topmost layer down. The release of Space comes first, then the online panel, an open shop
 * list, Escape, the pause and coin panels, R, and last the pose and power keys. An open layer
 * returns early, so a key cannot reach what lies beneath it.
 */
#include "game/gameplay/hud_controls.h"

#include "engine/core/object.h"
#include "engine/media/input.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/ingame_ui.h"
#include "game/gameplay/panel_end_game.h"
#include "game/gameplay/power_bar.h"

namespace brondix {

namespace {

bool Shown(const bx::Object* o) { return o && o->activeInHierarchy(); }

}  // namespace

void HudControls::Update() {
    GameplayController* gc = GameplayController::instance;
    IngameUI* ui = gc ? gc->gameUI.get() : nullptr;
    if (!ui) return;
    const bx::Input& in = bx::CurrentInput();
    PowerBar* bar = gc->pBar.get();

    // Runs before the panel checks below, so a panel that opens during the hold cannot leave the
    // bar pressed. pBarDown is asked again because the bar may already have been released another
    // way.
    if (_spaceHolds && !in.GetKey(bx::Key::Space)) {
        _spaceHolds = false;
        if (ui->pBarDown) ui->OnUpPowerBar();
    }
    // The online panel answers only its own button (Enter).
    if (Shown(gc->OnlinePanel.get())) return;
    // An open shop list takes the keys: Escape closes it, the others wait until it is closed.
    for (ItemPanel* list : {gc->charUI.get(), gc->vehicleUI.get(), gc->propsUI.get()})
        if (list && list->shown) {
            if (in.GetKeyDown(bx::Key::Escape)) list->HideUI();
            return;
        }

    // Only the first match acts, so one press closes one thing; pausing comes last and needs its
    // button on screen.
    if (in.GetKeyDown(bx::Key::Escape)) {
        if (ui->paused()) ui->ResumeGame();
        else if (Shown(ui->panelshopcoins.get())) ui->CloseShopCoins();
        else if (Shown(ui->adsPanel.get())) ui->HideWatchAds();
        else if (Shown(gc->ButtonPause.get())) ui->PauseGame();
        return;
    }
    if (ui->paused() || Shown(ui->panelshopcoins.get()) || Shown(ui->adsPanel.get())) return;

    if (in.GetKeyDown(bx::Key::R)) {
        PanelEndGame* end = gc->panelEnd.get();
        if (end && end->shown) {
            gc->ResetPose();
        } else if (bar && bar->resetShown() && Shown(bar->object())) {
            // While resetLock is on screen, R takes the ResetVideo path instead of the plain
            // reset.
            if (Shown(gc->resetLock.get())) gc->ResetVideo();
            else ui->OnClickResetPowerbar();
        }
        return;
    }
    bool preparing = gc->CheckState(GameState::State::PREPARE);
    if (preparing && Shown(gc->groupHideOverview.get())) {
        if (in.GetKeyDown(bx::Key::Left)) ui->PrevPose();
        if (in.GetKeyDown(bx::Key::Right)) ui->NextPose();
    }
    if (in.GetKeyDown(bx::Key::Space) && preparing && bar && Shown(bar->object()) && bar->startShown() &&
        !ui->pBarDown) {
        _spaceHolds = true;
        ui->OnDownPowerBar();
    }
}

}  // namespace brondix
