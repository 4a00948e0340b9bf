/*
 * Enters the menu components in the global registry under fixed names and has the reward
 * components do the same. The names must match those used in templates, so changing one here means
 * changing it there.
 */
#include "game/menus/register_menus.h"

#include "engine/core/templates.h"
#include "game/menus/map_item.h"
#include "game/menus/map_pages.h"
#include "game/menus/menu_game.h"
#include "game/menus/props_ui.h"
#include "game/menus/shop_item.h"
#include "game/menus/shop_ui.h"
#include "game/rewards/register_rewards.h"

namespace brondix {

void RegisterMenusComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<MenuGame>("MenuGame");
    r.Register<MapItem>("MapItem");
    r.Register<MapPages>("MapPages");
    RegisterRewardsComponents();
    r.Register<ShopUI>("ShopUI");
    r.Register<PropsUI>("PropsUI");
    r.Register<ShopItem>("ShopItem");
}

}  // namespace brondix
