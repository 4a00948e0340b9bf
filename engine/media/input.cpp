#include "engine/media/input.h"

namespace bx {

namespace {
Input* g_input = nullptr;
}

void Input::NewFrame() {
    _down.reset();
    _up.reset();
    _pointerPressed = _pointerReleased = false;
}

void Input::PressKey(Key k) {
    if (!_held[size_t(k)]) _down[size_t(k)] = true;
    _held[size_t(k)] = true;
}

void Input::ReleaseKey(Key k) {
    if (_held[size_t(k)]) _up[size_t(k)] = true;
    _held[size_t(k)] = false;
}

void Input::PressPointer(Vec2 canvas) {
    MovePointer(canvas);
    if (!_pointerHeld) _pointerPressed = true;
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
