#pragma once
// The prize wheel drawn in the menu: binds the wheel's widgets to LuckySpinUI, forwards its
// buttons, physics steps, real-time frames and the once-a-second countdown, and draws the view
// back after each. The wheel's slots are the wheel object's children "Slot0", "Slot1", ... in
// slot order, each with a "LightUp" highlight, an "Icon" image and an "Amount" label.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/media/button.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "game/rewards/lucky_spin.h"

namespace brondix {

class LuckySpinPanel : public bx::Component {
public:
    bx::Link<bx::Object> panel, wheel, tickicon, groupPayToSpin, groupFreeSpin, trathuong, phatsang;
    bx::Link<bx::Label> lbTimeLeft, lbName, lbPrice;
    bx::Link<bx::Image> sprsang, sprIcon;
    bx::Link<bx::Button> backButton;
    // The menu's coin counter: refreshed on every change of coins, white while the panel is open.
    bx::Link<bx::Label> cointextmenu;
    // The countdown's two places (its object is lbTimeLeft's parent): counting, and tucked away
    // while a free spin waits.
    bx::Vec3 timerCounting{}, timerReady{};
    // The prize icon is fitted into a square of this side.
    float prizeIconSide = 160;
    // The slots' distance from the wheel's centre, canvas pixels.
    float slotRadius = 150;

    LuckySpinUI* logic() { return _logic.get(); }
    // The wheel slot whose object is child k of the wheel, or none.
    bx::Object* SlotObject(size_t k) const;

    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void Read(bx::FieldReader& r) override;

    // Draws the view onto the widgets (after every change the logic made).
    void Draw();

private:
    void RefreshCoins();
    void DrawSlots();

    std::unique_ptr<LuckySpinUI> _logic;
    float _secondWait = 0;
    bool _drawnItems = false;  // the item slots show the items drawn for the running spin
    bx::Color _coinColour{};
    bool _coinColourKept = false;
    static constexpr int kNoneShown = -2;
    std::vector<int> _shownNum;  // the item each slot's icon shows, kNoneShown for the kind's mark
    std::string _shownIcon;
};

}  // namespace brondix
