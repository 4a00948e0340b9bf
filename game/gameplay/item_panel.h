#pragma once
// The lists the controller opens during preparation: characters, vehicles and props. The shop
// above this room draws them as panels of tiles to buy or pick; the controller knows only this
// much of them, so that it reaches the shop without including it.
#include "engine/core/component.h"

namespace brondix {

class PropPlace;

class ItemPanel : public bx::Component {
public:
    // Draws every tile afresh and shows the panel.
    virtual void ShowSelectUI() = 0;
    virtual void HideUI() = 0;
    // An unlocked item was picked: a character or vehicle panel asks the controller to select it,
    // the prop panel to place it on the place it was opened for (and then closes).
    virtual void SelectItem(int id) = 0;
    // The prop panel opened for one place; the other panels simply show.
    virtual void ShowList(PropPlace* /*propPlace*/) { ShowSelectUI(); }

    bool shown = false;
};

}  // namespace brondix
