/*
 * One call fills the global component registry, tying each component class of the level to the
 * string that stands for it in templates and scenes. It has to run before data using these names
 * is loaded.
 */
#include "game/level/register_level.h"

#include "engine/core/templates.h"
#include "game/level/bang_chuyen.h"
#include "game/level/bouncy.h"
#include "game/level/boxing.h"
#include "game/level/arrow.h"
#include "game/level/arrow_shower_launcher.h"
#include "game/level/arrows_launcher.h"
#include "game/level/bomb.h"
#include "game/level/bricks.h"
#include "game/level/cloud_gene.h"
#include "game/level/coin_map.h"
#include "game/level/delete_coin_after_done.h"
#include "game/level/fan.h"
#include "game/level/fit_ball_bouncy.h"
#include "game/level/map.h"
#include "game/level/pendulum.h"
#include "game/level/piston.h"
#include "game/level/piston2.h"
#include "game/level/meteor.h"
#include "game/level/meteor_generator.h"
#include "game/level/prop_place.h"
#include "game/level/props.h"
#include "game/level/saw.h"
#include "game/level/wind.h"

namespace brondix {

void RegisterLevelComponents() {
    auto& r = bx::ComponentRegistry::Global();
    // The string is the link to the data: renaming a class leaves old templates working as long as
    // its string stays the same.
    r.Register<Map>("Map");
    r.Register<PropPlace>("PropPlace");
    // The base class has an entry of its own because some prop templates carry a plain Props, and
    // PropPlace rejects an instance without one on its root.
    r.Register<Props>("Props");
    r.Register<CoinMap>("CoinMap");
    r.Register<CloudGene>("CloudGene");
    r.Register<Bricks>("Bricks");
    r.Register<DeleteCoinAfterDone>("DeleteCoinAfterDone");
    // Contact hazards and moving mechanisms.
    r.Register<Saw>("Saw");
    r.Register<Wind>("Wind");
    r.Register<BangChuyen>("BangChuyen");
    r.Register<Boxing>("Boxing");
    r.Register<Bouncy>("Bouncy");
    r.Register<FitBallBouncy>("FitBallBouncy");
    r.Register<Fan>("Fan");
    r.Register<Piston>("Piston");
    r.Register<Piston2>("Piston2");
    r.Register<Pendulum>("Pendulum");
    // Swinger needs its own name although it shares Pendulum's swing, since its default amplitude
    // and its centre differ.
    r.Register<Swinger>("Swinger");
    // Projectile hazards.
    r.Register<Arrow>("Arrow");
    r.Register<ArrowsLauncher>("ArrowsLauncher");
    r.Register<ArrowShowerLauncher>("ArrowShowerLauncher");
    r.Register<Meteor>("Meteor");
    // The generator creates its rocks from a template by name, so the Meteor entry is needed along
    // with this one.
    r.Register<MeteorGenerator>("MeteorGenerator");
    r.Register<Bomb>("Bomb");
}

}  // namespace brondix
