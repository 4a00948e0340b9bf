#pragma once

namespace brondix {

// The rewards' panels (lucky spin, daily bonus, online reward, video coins), by the names scene
// data gives them.
void RegisterRewardsComponents();

}  // namespace brondix
