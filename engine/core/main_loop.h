#pragma once
// The one main loop. Windowed runs measure real time and pace frames to the target frame rate
// (a renderer with vsync paces itself); headless runs feed a virtual clock of one frame per
// iteration and run as fast as the machine allows, so the same seed and inputs replay exactly.
#include <chrono>
#include <cstdint>
#include <functional>

namespace bx {

class Engine;

struct LoopOptions {
    bool headless = true;
    int64_t maxFrames = -1;             // -1: until quit
    std::function<bool()> stop;         // checked before every frame
    bool paceToTargetFrameRate = true;  // windowed only
};

// Returns the number of frames run.
int64_t RunLoop(Engine& engine, const LoopOptions& options);

// Real-time frames: the time since the last one, and a wait to the next tick of a 1 / fps schedule.
class FramePacer {
public:
    double Begin();
    void End(int targetFrameRate);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start{}, _last{}, _deadline{};
    bool _first = true, _scheduled = false;
};

// One real-time frame of the engine, paced to its target frame rate.
void PacedFrame(Engine& engine, FramePacer& pacer, bool pace = true);

}  // namespace bx
