#include "game/rewards/register_rewards.h"

#include "engine/core/templates.h"
#include "game/rewards/daily_bonus_panel.h"
#include "game/rewards/lucky_spin_panel.h"

namespace brondix {

void RegisterRewardsComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<LuckySpinPanel>("LuckySpinPanel");
    r.Register<DailyBonusPanel>("DailyBonusPanel");
}

}  // namespace brondix
