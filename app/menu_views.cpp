/*
 * Puts the running menu into a named view by calling the same panels and methods the game uses.
 * The menu must have run its first frame, since views act on objects already in the scene.
 */
#include "app/menu_views.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/menus/menu_game.h"
#include "game/rewards/daily_bonus_panel.h"
#include "game/rewards/lucky_spin_panel.h"

namespace brondix {

namespace {

template <class T>
T* FindPanel() {
    return bx::engine().world.FindComponent<T>();
}

// The coin panels answer by name.
void SendTo(const char* object, std::initializer_list<const char*> methods) {
    bx::Object* o = bx::engine().world.FindIncludingInactive(object);
    for (const char* m : methods)
        if (!o || !o->SendMessage(m)) bx::Log().warn("screenshot: \"{}\" does not answer \"{}\"", object, m);
}

}  // namespace

// ApplyMenuView compares against these same words, so a new view needs an entry here and a branch
// there.
const std::vector<std::string>& MenuViews() {
    static const std::vector<std::string> views{"levels", "quit", "shop", "online",
                                                 "lucky", "daily", "spin", "spin-turn"};
    return views;
}

void ApplyMenuView(const std::string& view) {
    // The menu's start may have opened the daily dialog, which would cover other views, so it is
    // closed for all but "daily", the empty view included. Draw then shows the changed flag.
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
    if (view == "online") SendTo("OnlineReward", {"ShowDiaglog"});
    if (view == "lucky") SendTo("PanelWatchAds", {"ShowPanel", "WatchAds"});  // the video is watched at once
    // Both names open the panel; "spin-turn" then starts the wheel, which needs the panel shown
    // first.
    if (view == "spin" || view == "spin-turn") {
        if (LuckySpinPanel* spin = FindPanel<LuckySpinPanel>()) {
            spin->CallMethod("ShowLuckySpin");
            if (view == "spin-turn") spin->CallMethod("StartSpin");
        }
    }
}

}  // namespace brondix
