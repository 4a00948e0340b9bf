#pragma once
// Pointer-driven widgets. A Button or Toggle sits on an object with a Widget (usually an Image)
// that takes the pointer hit; the hit goes to the nearest Button or Toggle on the hit object or
// above it. Handlers are bound by name in scene data:
//   "onClick": [ { "target": "/Gameplay", "method": "OnPlay", "arg": 3 } ]
// calls the method on every component of the target object that binds it (Object::SendMessage).
// A target "/Name" is an active object anywhere, "." (or none) the button's own object, any
// other path is looked up from a root object. "key": "Enter" also clicks the button when that key
// goes down while the button is active and interactable and nothing drawn over it would take a
// click at its centre (a dialog over a panel takes the keys from the panel's buttons), so a dialog
// never needs the pointer.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/input.h"

namespace bx {

class Widget;

struct Handler {
    std::string target;
    std::string method;
    MessageArg arg;
};

void ReadHandlers(FieldReader& r, const char* key, std::vector<Handler>& out);
// Calls each handler; with `overrideArg` set it replaces the bound argument (a toggle's state).
void InvokeHandlers(const Component& from, const std::vector<Handler>& handlers, const MessageArg* overrideArg = nullptr);

// Receives the pointer events routed by the interface.
class PointerTarget : public Component {
public:
    bool interactable = true;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
};

// The nearest live, interactable pointer target on the hit widget's object or above it (up to
// its canvas), or none.
PointerTarget* PointerTargetOf(Widget* hit);

class Button : public PointerTarget {
public:
    std::vector<Handler> onClick, onPress, onRelease;
    float pressedScale = 0.94f;  // the widget's draw scale while held
    Key key = Key::Unknown;      // keyboard shortcut; Unknown for none
    // Code-side listeners, called after the bound handlers.
    std::function<void()> clicked, pressed, released;

    void Read(FieldReader& r) override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    void OnDisable() override;
    void Update() override;
    bool held() const { return _held; }

private:
    void SetFeedback(bool on);
    bool _held = false;
};

// A switch: a click flips `isOn`, shows or hides its `graphic` child (a path below the toggle's
// object) and calls onValueChanged with 1 or 0.
class Toggle : public PointerTarget {
public:
    bool isOn = false;
    std::string graphic;
    std::vector<Handler> onValueChanged;
    std::function<void(bool)> changed;

    void Read(FieldReader& r) override;
    void Start() override { Refresh(); }
    void OnPointerClick() override { SetOn(!isOn); }
    // Sets the state; listeners hear it only when it changes and `notify` is true.
    void SetOn(bool on, bool notify = true);

private:
    void Refresh();
};

}  // namespace bx
