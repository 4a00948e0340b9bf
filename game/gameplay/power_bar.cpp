#include "game/gameplay/power_bar.h"

#include <cmath>

#include "engine/core/object.h"

namespace brondix {

void PowerBar::OnCreate() {
    bx::Object* o = object();
    auto child = [o](size_t i) { return i < o->childCount() ? o->Child(i) : nullptr; };
    if (bx::Object* c = child(0)) _image = bx::Ref<bx::Image>(c->GetComponent<bx::Image>());
    Start = bx::Ref<bx::Object>(child(1));
    Reset = bx::Ref<bx::Object>(child(2));
    Done = bx::Ref<bx::Object>(child(3));
    TapHold = bx::Ref<bx::Object>(child(4));
    BindMethod("HideStart", [this] { HideStart(); });
    BindMethod("HideReset", [this] { HideReset(); });
    BindMethod("StartProp", [this] { StartProp(); });
    BindMethod("DoneProp", [this] { DoneProp(); });
    SetValue(_value);
    Apply();
}

void PowerBar::SetValue(float v) {
    _value = !(v > 0) ? 0 : (v > 1 ? 1 : v);
    if (bx::Image* img = _image.get()) {
        img->fillAmount = _value;
        float s = 1 + (_scale - 1) * _value;
        img->object()->transform.SetLocalScale({s, s, s});
    }
}

void PowerBar::HideTapHold() {
    _tapHold = false;
    Apply();
}

void PowerBar::SetMode(bool start, bool tapHold, bool reset, bool done) {
    _start = start;
    _tapHold = tapHold;
    _reset = reset;
    _done = done;
    Apply();
}

void PowerBar::Apply() {
    auto show = [](bx::Ref<bx::Object>& o, bool on) {
        if (bx::Object* p = o.get()) p->SetActive(on);
    };
    show(Start, _start);
    show(TapHold, _tapHold);
    show(Reset, _reset);
    show(Done, _done);
}

float PowerBar::ChargeStep(float value, float& mul) {
    if (value >= 1) mul = -1;
    if (value <= 0) mul = 1;
    float delta = std::fabs((1 - value + 0.2f) * 0.04f) * mul;
    float v = value + delta;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float PowerBar::ValueAfterHold(int frames, float start) {
    float v = start < 0 ? 0 : (start > 1 ? 1 : start), mul = 1;
    for (int i = 0; i < frames; ++i) v = ChargeStep(v, mul);
    return v;
}

}  // namespace brondix
