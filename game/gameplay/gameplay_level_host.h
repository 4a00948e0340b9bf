#pragma once
// The level's host in the gameplay scene: the placed-props list and the prop catalogue of the
// controller of the loaded scene, its prop list and its HUD's flying coin; the sound switch comes
// from the settings object. Without a controller the level is bare.
#include "game/level/level_host.h"

namespace brondix {

LevelHost& GameplayLevelHost();

}  // namespace brondix
