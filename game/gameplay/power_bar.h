#pragma once
// The charge meter of the throw. Its value is the fill of its first child's image, which swells
// with the charge; the next four children are the start hint, the reset button, the done button
// of the prop-placing view and the tap-and-hold hint, shown by the bar's mode.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/media/image.h"

namespace brondix {

class PowerBar : public bx::Component {
public:
    float _scale = 1.35f;  // the fill image's scale at full charge

    void OnCreate() override;
    void Read(bx::FieldReader& r) override { r("_scale", _scale); }

    float Value() const { return _value; }
    // Clamps to 0..1, fills the image and scales it by 1 + (_scale - 1) * value.
    void SetValue(float v);

    // Modes: ready (each preparation, and back from placing props), thrown, placing props; a
    // press on the bar hides only the tap-and-hold hint.
    void HideReset() { SetMode(true, true, false, false); }
    void DoneProp() { SetMode(true, true, false, false); }
    void HideStart() { SetMode(false, false, true, false); }
    void StartProp() { SetMode(false, false, false, true); }
    void HideTapHold();

    bool startShown() const { return _start; }
    bool tapHoldShown() const { return _tapHold; }
    bool resetShown() const { return _reset; }
    bool doneShown() const { return _done; }

    // One frame of charging while held: the value moves 4 % of its gap to 1.2, turning back at
    // the ends; `mul` carries the direction (1 filling, -1 emptying).
    static float ChargeStep(float value, float& mul);
    // The value after holding the bar for `frames` frames from `start`.
    static float ValueAfterHold(int frames, float start = 0);

private:
    void SetMode(bool start, bool tapHold, bool reset, bool done);
    void Apply();

    float _value = 0;
    bool _start = true, _tapHold = true, _reset = false, _done = false;
    bx::Ref<bx::Image> _image;
    bx::Ref<bx::Object> Start, Reset, Done, TapHold;
};

}  // namespace brondix
