/*
 * Turns pointer and key input on buttons and toggles into messages to objects and calls to C++
 * callbacks. Read fills the handler lists from scene data, and InvokeHandlers looks up each target
 * at the moment of the event, so targets may come and go between events. Handlers from data run
 * before the matching callback. A button's key takes the same path as a click, but only if a click
 * at its centre would reach it.
 */
#include "engine/media/button.h"

#include <unordered_set>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/widget.h"

namespace bx {

void ReadHandlers(FieldReader& r, const char* key, std::vector<Handler>& out) {
    const nlohmann::json* v = r.Raw(key);
    // A missing key, or a value that is not an array, leaves the existing handlers alone; an array
    // replaces them, less its faulty entries.
    if (!v) return;
    if (!v->is_array()) {
        r.Fail(key, "expected an array of { \"target\", \"method\", \"arg\" }");
        return;
    }
    out.clear();
    for (const auto& h : *v) {
        if (!h.is_object() || !h.contains("method") || !h["method"].is_string()) {
            r.Fail(key, "every handler needs a \"method\" name");
            continue;
        }
        Handler handler;
        handler.method = h["method"].get<std::string>();
        if (h.contains("target")) {
            if (!h["target"].is_string()) {
                r.Fail(key, "a handler's \"target\" is an object path (string)");
                continue;
            }
            handler.target = h["target"].get<std::string>();
        }
        if (h.contains("arg")) {
            const auto& a = h["arg"];
            // Integers are tested first because is_number is true for them as well. An argument of
            // another type is reported, but the handler is still added with its default argument.
            if (a.is_number_integer()) handler.arg = a.get<int>();
            else if (a.is_number()) handler.arg = a.get<float>();
            else if (a.is_string()) handler.arg = a.get<std::string>();
            else if (a.is_boolean()) handler.arg = a.get<bool>() ? 1 : 0;
            else r.Fail(key, "a handler's \"arg\" is a number or a string");
        }
        out.push_back(std::move(handler));
    }
}

void InvokeHandlers(const Component& from, const std::vector<Handler>& handlers, const MessageArg* overrideArg) {
    // Shared by all widgets, so the same failing sender, target and method is logged once per run
    // and not on every click.
    static std::unordered_set<std::string> reported;
    for (const Handler& h : handlers) {
        Object* self = from.object();
        Object* target = nullptr;
        // An empty target or "." is the sender's own object; "/Menu/Panel" loses its first slash.
        // World::Find sees only active objects, so an inactive target counts as not found.
        if (h.target.empty() || h.target == ".") target = self;
        else if (h.target[0] == '/') target = self->world().Find(h.target.substr(1));
        else target = self->world().Find(h.target);
        const MessageArg& arg = overrideArg ? *overrideArg : h.arg;
        if (!target || !target->SendMessage(h.method, arg)) {
            std::string key = self->Path() + ">" + h.target + "." + h.method;
            if (reported.insert(key).second)
                Log().warn("widget {}: handler {} on \"{}\" found no {}", self->Path(), h.method, h.target,
                           target ? "component binding it" : "object");
        }
    }
}

void Button::Read(FieldReader& r) {
    r("interactable", interactable)("pressedScale", pressedScale);
    std::string keyName;
    r("key", keyName);
    if (!keyName.empty()) {
        key = KeyNamed(keyName);
        if (key == Key::Unknown) r.Fail("key", "unknown key name \"" + keyName + "\"");
    }
    ReadHandlers(r, "onClick", onClick);
    ReadHandlers(r, "onPress", onPress);
    ReadHandlers(r, "onRelease", onRelease);
}

void Button::SetFeedback(bool on) {
    if (Widget* w = GetComponent<Widget>()) w->feedbackScale = on ? pressedScale : 1.0f;
}

void Button::OnPointerDown() {
    _held = true;
    SetFeedback(true);
    InvokeHandlers(*this, onPress);
    if (pressed) pressed();
}

void Button::OnPointerUp() {
    _held = false;
    SetFeedback(false);
    // A button destroyed while held still resets its look, but its release handlers stay silent.
    if (IsDestroyed()) return;
    InvokeHandlers(*this, onRelease);
    if (released) released();
}

void Button::OnPointerClick() {
    InvokeHandlers(*this, onClick);
    if (clicked) clicked();
}

PointerTarget* PointerTargetOf(Widget* hit) {
    for (Object* o = hit ? hit->object() : nullptr; o; o = o->parent()) {
        // A target that is disabled or not interactable is passed over, so an ancestor can take
        // the input instead. The canvas object itself is still checked before the climb ends.
        for (PointerTarget* t : o->GetComponents<PointerTarget>())
            if (t->IsActiveAndEnabled() && t->interactable) return t;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

namespace {

// Whether a click at the centre of the button's own widget would go to something else drawn over
// it. A button without a widget, or one nothing is over, is not covered.
bool CoveredAtCentre(const Button& button) {
    const Widget* own = button.GetComponent<Widget>();
    if (!own) return false;
    UiLayout layout = UiLayout::Compute(button.object()->world());
    // The midpoint is in the widget's own space, (50, 20) for corners (0, 0) and (100, 40), and
    // the matrix takes it to canvas space.
    Vec2 centre = own->canvasMatrix().Apply((own->RectMin() + own->RectMax()) * 0.5f);
    for (auto it = layout.order.rbegin(); it != layout.order.rend(); ++it) {
        Widget* w = it->widget;
        // The first hit from the top decides. A label inside the button does not cover it, since
        // the climb from the label leads back to the button.
        if (w->raycastTarget && w->ContainsCanvasPoint(centre)) return PointerTargetOf(w) != &button;
    }
    return false;
}

}  // namespace

void Button::Update() {
    if (key == Key::Unknown || !interactable || !CurrentInput().GetKeyDown(key)) return;
    // Computes a whole layout, so it comes after the cheap tests and runs only on a key press.
    if (CoveredAtCentre(*this)) {
        Log().debug("{}: key {} ignored, something is drawn over the button", object()->Path(), KeyName(key));
        return;
    }
    OnPointerClick();
}

void Button::OnDisable() {
    // Being disabled while held ends the press without calling the release handlers.
    _held = false;
    SetFeedback(false);
}

void Toggle::Read(FieldReader& r) {
    r("interactable", interactable)("isOn", isOn)("graphic", graphic);
    ReadHandlers(r, "onValueChanged", onValueChanged);
}

void Toggle::SetOn(bool on, bool notify) {
    bool changedState = on != isOn;
    isOn = on;
    // Runs even when the state is unchanged, which brings the graphic back in line with isOn.
    Refresh();
    if (!changedState || !notify) return;
    // The new state, 1 or 0, replaces any argument written in the handler data.
    MessageArg arg = isOn ? 1 : 0;
    InvokeHandlers(*this, onValueChanged, &arg);
    if (changed) changed(isOn);
}

void Toggle::Refresh() {
    if (graphic.empty() || !object()) return;
    if (Object* g = object()->Find(graphic)) g->SetActive(isOn);
}

}  // namespace bx
