#include "game/gameplay/register_gameplay.h"

#include "engine/core/templates.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/hud_controls.h"
#include "game/gameplay/localised_label.h"

namespace brondix {

void RegisterGameplayComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<GameplayController>("GameplayController");
    r.Register<IngameUI>("IngameUI");
    r.Register<PowerBar>("PowerBar");
    r.Register<PanelEndGame>("PanelEndGame");
    r.Register<HudControls>("HudControls");
    r.Register<LocalisedLabel>("LocalisedLabel");
}

}  // namespace brondix
