#pragma once
// The body's host in the gameplay scene, every role in one: score, state and the vehicle link go
// to the gameplay controller of the loaded scene (without one nothing counts), the switches come
// from the settings object, and sounds play the synthesised clip sets (a vehicle part's hit sound
// too). Smoke and blood stay quiet until fx/ provides them.
#include "game/ragdoll/stickman_host.h"

namespace brondix {

StickmanHost& GameplayStickmanHost();

}  // namespace brondix
