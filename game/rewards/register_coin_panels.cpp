/*
 * Registers the coin panels and their tiles with the global component registry, each under its
 * class name without the closing Panel or Tile, so OnlineRewardPanel answers to "OnlineReward".
 */
#include "game/rewards/register_coin_panels.h"

#include "engine/core/templates.h"
#include "game/rewards/coin_shop_panel.h"
#include "game/rewards/digit_roll_panel.h"
#include "game/rewards/online_reward_panel.h"

namespace brondix {

void RegisterCoinPanelComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<OnlineRewardPanel>("OnlineReward");
    r.Register<OnlineItemTile>("OnlineItem");
    r.Register<ShopCoinsPanel>("ShopCoins");
    r.Register<ItemInappTile>("ItemInapp");
    r.Register<ItemInappCanvasTile>("ItemInappCanvas");
    r.Register<WatchAdsTryLuckPanel>("WatchAdsTryLuck");
    r.Register<PanelWatchAdsMenuPanel>("PanelWatchAdsMenu");
}

}  // namespace brondix
