#pragma once
// Keyboard and pointer state of the current frame. The media layer fills it at the start of each
// frame from window events; tests and the headless runner feed it directly. Pointer positions
// are in canvas space (logical pixels, origin at the canvas centre, y up).
#include <bitset>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace bx {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// A key by the name scene data gives it ("Enter", "Space", "Escape", "A", "Num1", "F3", "Left", ...);
// Key::Unknown for a name that is none.
Key KeyNamed(std::string_view name);
std::string_view KeyName(Key key);

class Input {
public:
    // This frame's edges are cleared; held keys and the pointer position stay.
    void NewFrame();

    bool GetKey(Key k) const { return _held[size_t(k)]; }
    bool GetKeyDown(Key k) const { return _down[size_t(k)]; }
    bool GetKeyUp(Key k) const { return _up[size_t(k)]; }

    Vec2 pointer() const { return _pointer; }
    bool pointerHeld() const { return _pointerHeld; }
    bool pointerPressed() const { return _pointerPressed; }    // went down this frame
    Vec2 pressedAt() const { return _pressedAt; }  // where it last went down (it may have moved on since)
    bool pointerReleased() const { return _pointerReleased; }  // went up this frame
    bool pointerInside() const { return _pointerInside; }      // over the canvas, not the bars
    float wheel() const { return _wheel; }                     // wheel steps this frame, away from the user > 0

    // Feeding (window events, tests).
    void PressKey(Key k);
    void ReleaseKey(Key k);
    void MovePointer(Vec2 canvas, bool inside = true) {
        _pointer = canvas;
        _pointerInside = inside;
    }
    void PressPointer(Vec2 canvas);
    void ReleasePointer(Vec2 canvas);
    void Scroll(float steps) { _wheel += steps; }

private:
    static constexpr size_t kKeys = size_t(Key::Count);
    std::bitset<kKeys> _held, _down, _up;
    Vec2 _pointer{}, _pressedAt{};
    float _wheel = 0;
    bool _pointerHeld = false, _pointerPressed = false, _pointerReleased = false, _pointerInside = false;
};

// The input of the media layer when one is installed, otherwise an input that never changes
// (headless runs read no keys).
Input& CurrentInput();
void SetCurrentInput(Input* input);

}  // namespace bx
