#pragma once

namespace brondix {

// The rewards' panels, by the names scene data gives them.
void RegisterRewardsComponents();

}  // namespace brondix
