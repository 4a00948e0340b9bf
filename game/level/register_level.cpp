#include "game/level/register_level.h"

#include "engine/core/templates.h"
#include "game/level/arrow.h"
#include "game/level/arrow_shower_launcher.h"
#include "game/level/arrows_launcher.h"
#include "game/level/bomb.h"
#include "game/level/bricks.h"
#include "game/level/cloud_gene.h"
#include "game/level/coin_map.h"
#include "game/level/delete_coin_after_done.h"
#include "game/level/map.h"
#include "game/level/meteor.h"
#include "game/level/meteor_generator.h"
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
    r.Register<Arrow>("Arrow");
    r.Register<ArrowsLauncher>("ArrowsLauncher");
    r.Register<ArrowShowerLauncher>("ArrowShowerLauncher");
    r.Register<Meteor>("Meteor");
    r.Register<MeteorGenerator>("MeteorGenerator");
    r.Register<Bomb>("Bomb");
}

}  // namespace brondix
