#pragma once
// The body's view of the attempt, forwarded to the gameplay controller of the loaded scene.
// Sound and effects are quiet until their modules land; without a controller nothing counts.
#include "game/ragdoll/stickman_host.h"

namespace brondix {

StickmanHost& GameplayStickmanHost();

}  // namespace brondix
