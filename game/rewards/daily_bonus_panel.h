#pragma once
// The daily bonus drawn in the menu: when the menu scene starts it runs the day check, and a due
// bonus opens the dialog with its six tiles. The tiles are the children "Item0" ... "Item5" of
// `items`, each an ItemBonus drawn with an "Amount" and a "Day" label, a "Locker" and a "Tick"
// mark and a "Today" frame. The claim button calls TakePrize.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"
#include "game/rewards/daily_panel.h"

namespace brondix {

class DailyBonusPanel : public bx::Component {
public:
    bx::Link<bx::Object> dialog, items;
    bx::Link<bx::Label> cointextmenu;

    DailyPanel* logic() { return _logic.get(); }

    void OnCreate() override;
    void Start() override;
    void Read(bx::FieldReader& r) override;
    void Draw();

private:
    std::unique_ptr<DailyPanel> _logic;
};

}  // namespace brondix
