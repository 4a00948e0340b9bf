/*
 * Shows or hides one selection list and passes a picked id to the gameplay controller, with the
 * list's kind deciding which controller call is made. A prop list must be opened through ShowList,
 * which stores the place that SelectItem later uses.
 */
#include "game/gameplay/item_list.h"

#include "engine/core/object.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/level/prop_place.h"

namespace brondix {

void ItemList::OnCreate() {
    // Applies the initial flag, so the panel's state in the scene does not matter.
    if (auto* p = panel.get()) p->SetActive(shown);
}

void ItemList::Read(bx::FieldReader& r) {
    // "Charater" is the spelling scene data must use to match.
    r.Enum("kind", type, {{"Charater", Kind::Charater}, {"Vehicle", Kind::Vehicle}, {"Prop", Kind::Prop}});
    r("panel", panel);
}

void ItemList::ShowSelectUI() {
    shown = true;
    if (auto* p = panel.get()) p->SetActive(true);
}

void ItemList::HideUI() {
    shown = false;
    if (auto* p = panel.get()) p->SetActive(false);
}

void ItemList::ShowList(PropPlace* propPlace) {
    ShowSelectUI();
    _selectedPropPlace = bx::Ref<PropPlace>(propPlace);
}

void ItemList::SelectItem(int id) {
    GameplayController* gc = GameplayController::instance;
    switch (type) {
        case Kind::Charater:
            if (gc) gc->SelectCharacter(id);
            break;
        case Kind::Vehicle:
            if (gc) gc->SelectVehicle(id);
            break;
        case Kind::Prop:
            // Without a remembered place or a controller nothing is placed, yet the list still
            // closes. Character and vehicle lists stay open after a pick.
            if (PropPlace* place = _selectedPropPlace.get(); place && gc) gc->PlaceProp(id, place);
            HideUI();
            break;
    }
}

}  // namespace brondix
