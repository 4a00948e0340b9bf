/*
 * Registers the panels and tiles of all the rewards with the global component registry under fixed
 * names. LuckySpinPanel and DailyBonusPanel keep their full class names, while the others drop the
 * closing Panel or Tile.
 */
#include "game/rewards/register_rewards.h"

#include "engine/core/templates.h"
#include "game/rewards/coin_shop_panel.h"
#include "game/rewards/daily_bonus_panel.h"
#include "game/rewards/digit_roll_panel.h"
#include "game/rewards/lucky_spin_panel.h"
#include "game/rewards/online_reward_panel.h"

namespace brondix {

void RegisterRewardsComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<LuckySpinPanel>("LuckySpinPanel");
    r.Register<DailyBonusPanel>("DailyBonusPanel");
    // From here down the names and classes match those in RegisterCoinPanelComponents, so a rename
    // has to be made in both.
    r.Register<OnlineRewardPanel>("OnlineReward");
    r.Register<OnlineItemTile>("OnlineItem");
    r.Register<ShopCoinsPanel>("ShopCoins");
    r.Register<ItemInappTile>("ItemInapp");
    r.Register<ItemInappCanvasTile>("ItemInappCanvas");
    r.Register<WatchAdsTryLuckPanel>("WatchAdsTryLuck");
    r.Register<PanelWatchAdsMenuPanel>("PanelWatchAdsMenu");
}

}  // namespace brondix
