/*
 * Ties the name "GameConfig" to its component class in the global registry.
 */
#include "game/progress/register_progress.h"

#include "engine/core/templates.h"
#include "game/progress/game_config.h"

namespace brondix {

void RegisterProgressComponents() { bx::ComponentRegistry::Global().Register<GameConfig>("GameConfig"); }

}  // namespace brondix
