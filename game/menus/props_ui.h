#pragma once
// The prop panel: opened by a prop place for itself, it stands the chosen prop on that place.
#include "engine/core/ref.h"
#include "game/level/prop_place.h"
#include "game/menus/shop_ui.h"

namespace brondix {

class PropsUI : public ShopUI {
public:
    PropsUI() { type = ShopType::Prop; }

    void ShowList(PropPlace* propPlace) override;
    void SelectItem(int id) override;
    PropPlace* selectedPropPlace() const { return _selectedPropPlace.get(); }

protected:
    // The prop standing on the place, -1 for an empty one.
    std::optional<int> ChosenId() const override;

private:
    bx::Ref<PropPlace> _selectedPropPlace;
};

}  // namespace brondix
