#pragma once
// Game time and real time. Game time is real time times the global time scale; fixed steps,
// scaled waits, delayed calls and tweens run on it, so a scale of 0 freezes them all while real
// time and real-time waits go on.
#include <cstdint>

namespace bx {

struct Time {
    double time = 0;           // game time at the start of this frame
    double unscaledTime = 0;   // real time since start
    double fixedTime = 0;      // game time of the current or last fixed step
    float deltaTime = 0;       // game time of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall does not explode physics
    int targetFrameRate = 60;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    // The step length inside a fixed step, the frame's game time elsewhere.
    float Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    double Now() const { return inFixedStep ? fixedTime : time; }
};

}  // namespace bx
