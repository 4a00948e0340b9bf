/*
 * Turns the object by rate times frame time: 200 over 0.02 s makes 4 degrees.
 */
#include "game/level/fan.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "game/level/turn.h"

namespace brondix {

void Fan::Update() { TurnLocalZ(*object(), RotateSpeed * object()->world().engine().time.deltaTime); }

}  // namespace brondix
