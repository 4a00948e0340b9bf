#include "game/menus/props_ui.h"

#include "game/gameplay/gameplay_controller.h"

namespace brondix {

void PropsUI::ShowList(PropPlace* propPlace) {
    ShowSelectUI();
    _selectedPropPlace = bx::Ref<PropPlace>(propPlace);
}

void PropsUI::SelectItem(int id) {
    if (PropPlace* place = _selectedPropPlace.get())
        if (GameplayController* gc = GameplayController::instance) gc->PlaceProp(id, place);
    HideUI();
}

}  // namespace brondix
