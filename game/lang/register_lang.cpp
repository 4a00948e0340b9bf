/*
 * Registers the two language components with the global component registry, each under a name
 * equal to its class name.
 */
#include "game/lang/register_lang.h"

#include "engine/core/templates.h"
#include "game/lang/ingame_language.h"
#include "game/lang/menugame_language.h"

namespace brondix {

void RegisterLangComponents() {
    auto& registry = bx::ComponentRegistry::Global();
    registry.Register<IngameLanguage>("IngameLanguage");
    registry.Register<MenugameLanguage>("MenugameLanguage");
}

}  // namespace brondix
