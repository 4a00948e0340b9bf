#include "game/level/register_level.h"

#include "engine/core/templates.h"
#include "game/level/bricks.h"
#include "game/level/cloud_gene.h"
#include "game/level/coin_map.h"
#include "game/level/delete_coin_after_done.h"
#include "game/level/map.h"
#include "game/level/prop_place.h"
#include "game/level/props.h"

namespace brondix {

void RegisterLevelComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<Map>("Map");
    r.Register<PropPlace>("PropPlace");
    r.Register<Props>("Props");
    r.Register<CoinMap>("CoinMap");
    r.Register<CloudGene>("CloudGene");
    r.Register<Bricks>("Bricks");
    r.Register<DeleteCoinAfterDone>("DeleteCoinAfterDone");
}

}  // namespace brondix
