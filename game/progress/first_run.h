#pragma once

namespace brondix {

// The first-run set-up, reduced to what an attempt reads: on a store whose `IsFirstTime` is 0,
// 100 coins, character 0 unlocked, no vehicle or prop, map 0 open with best 0, then
// `IsFirstTime` 1. Any other store is left as it is.
void SeedFirstRun();

}  // namespace brondix
