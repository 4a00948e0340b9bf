/*
 * Ties the shop panel to one prop place, so that a picked prop goes to that place.
 */
#include "game/menus/props_ui.h"

#include "game/gameplay/gameplay_controller.h"

namespace brondix {

void PropsUI::ShowList(PropPlace* propPlace) {
    ShowSelectUI();
    _selectedPropPlace = bx::Ref<PropPlace>(propPlace);
    // ShowSelectUI has marked the tiles for the place held before, so they are marked again for
    // this one.
    MarkChosen();
}

std::optional<int> PropsUI::ChosenId() const {
    PropPlace* place = _selectedPropPlace.get();
    if (!place) return std::nullopt;
    const Props* prop = place->CurrentProp();
    return prop ? prop->propID : -1;
}

void PropsUI::SelectItem(int id) {
    if (PropPlace* place = _selectedPropPlace.get())
        if (GameplayController* gc = GameplayController::instance) gc->PlaceProp(id, place);
    HideUI();
}

}  // namespace brondix
