#include "app/menu_views.h"

#include "engine/core/engine.h"
#include "game/menus/menu_game.h"
#include "game/rewards/daily_bonus_panel.h"
#include "game/rewards/lucky_spin_panel.h"

namespace brondix {

namespace {

template <class T>
T* FindPanel() {
    return bx::engine().world.FindComponent<T>();
}

}  // namespace

const std::vector<std::string>& MenuViews() {
    static const std::vector<std::string> views{"levels", "quit", "shop", "daily", "spin", "spin-turn"};
    return views;
}

void ApplyMenuView(const std::string& view) {
    if (view != "daily") {
        if (DailyBonusPanel* d = FindPanel<DailyBonusPanel>()) {
            d->logic()->dialog = false;
            d->Draw();
        }
    }
    if (MenuGame* menu = MenuGame::instance) {
        if (view == "levels") menu->Play();
        if (view == "quit") menu->Exit();
        if (view == "shop") menu->ShopCoins();
    }
    if (view == "spin" || view == "spin-turn") {
        if (LuckySpinPanel* spin = FindPanel<LuckySpinPanel>()) {
            spin->CallMethod("ShowLuckySpin");
            if (view == "spin-turn") spin->CallMethod("StartSpin");
        }
    }
}

}  // namespace brondix
