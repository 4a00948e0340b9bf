/*
 * Turns press and release calls into held state and one-frame edges. NewFrame has to run before a
 * frame's events are fed, or it would wipe their edges. SetCurrentInput stores a plain pointer
 * without owning it, so an installed Input has to outlive its use or be replaced first.
 */
#include "engine/media/input.h"

#include <array>

namespace bx {

namespace {
Input* g_input = nullptr;

constexpr std::array<std::string_view, size_t(Key::Count)> kKeyNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7",
    "Num8", "Num9", "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down", "F1",
    "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
}  // namespace

// A list that is too short would end in empty names, so checking the last entry catches a missing
// one.
static_assert(kKeyNames.back() == "F12", "one name for every key");

std::string_view KeyName(Key key) { return size_t(key) < kKeyNames.size() ? kKeyNames[size_t(key)] : "Unknown"; }

Key KeyNamed(std::string_view name) {
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return Key::Unknown;
}

void Input::NewFrame() {
    _down.reset();
    _up.reset();
    _pointerPressed = _pointerReleased = false;
    _wheel = 0;
}

void Input::PressKey(Key k) {
    // A repeated press of a held key makes no new edge. A press and release within one frame leave
    // both edges set and the key not held.
    if (!_held[size_t(k)]) _down[size_t(k)] = true;
    _held[size_t(k)] = true;
}

void Input::ReleaseKey(Key k) {
    if (_held[size_t(k)]) _up[size_t(k)] = true;
    _held[size_t(k)] = false;
}

void Input::PressPointer(Vec2 canvas) {
    MovePointer(canvas);
    if (!_pointerHeld) {
        _pointerPressed = true;
        _pressedAt = canvas;
    }
    _pointerHeld = true;
}

void Input::ReleasePointer(Vec2 canvas) {
    MovePointer(canvas);
    if (_pointerHeld) _pointerReleased = true;
    _pointerHeld = false;
}

Input& CurrentInput() {
    static Input idle;
    return g_input ? *g_input : idle;
}

void SetCurrentInput(Input* input) { g_input = input; }

}  // namespace bx
