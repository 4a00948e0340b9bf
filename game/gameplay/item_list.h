#pragma once
// The lists the controller opens during preparation: characters, vehicles and props. The shop
// draws them as tiles of items to buy or pick; here a list is only shown or hidden, remembers the
// prop place it was opened for, and hands a picked id to the controller.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace brondix {

class PropPlace;

class ItemList : public bx::Component {
public:
    enum class Kind { Charater, Vehicle, Prop };
    Kind type = Kind::Charater;  // "kind" in a template

    virtual void ShowSelectUI();
    virtual void HideUI();
    // An unlocked item was picked: a character or vehicle list asks the controller to select it,
    // a prop list to place it on the remembered place (and then closes).
    virtual void SelectItem(int id);
    // The prop list opened for one place.
    void ShowList(PropPlace* propPlace);

    bool shown = false;
    PropPlace* selectedPropPlace() const { return _selectedPropPlace.get(); }

    // Optional panel object that is shown with the list.
    bx::Link<bx::Object> panel;
    void OnCreate() override;
    void Read(bx::FieldReader& r) override;

private:
    bx::Ref<PropPlace> _selectedPropPlace;
};

}  // namespace brondix
