#include "engine/core/main_loop.h"

#include <thread>

#include "engine/core/engine.h"

namespace bx {

double FramePacer::Begin() {
    _start = Clock::now();
    double dt = _first ? 0.0 : std::chrono::duration<double>(_start - _last).count();
    _first = false;
    _last = _start;
    return dt;
}

void FramePacer::End(int targetFrameRate) {
    if (targetFrameRate <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    // Frames keep to one schedule, so the moment lost waking from every wait does not add up
    // (waiting a period from each frame's start played 88 frames a second for 90); a frame that
    // overran by more than a period starts the schedule again rather than rushing to catch up.
    const Clock::time_point now = Clock::now();
    _deadline = _scheduled ? _deadline + period : _start + period;
    if (_deadline + period < now) _deadline = now;
    _scheduled = true;
    std::this_thread::sleep_until(_deadline);
}

void PacedFrame(Engine& engine, FramePacer& pacer, bool pace) {
    double dt = pacer.Begin();
    engine.Frame(dt > 0 ? dt : 1.0 / (engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 60));
    if (pace) pacer.End(engine.time.targetFrameRate);
}

int64_t RunLoop(Engine& engine, const LoopOptions& options) {
    FramePacer pacer;
    int64_t frames = 0;
    while (!engine.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        if (options.stop && options.stop()) break;
        if (options.headless) engine.HeadlessFrame();
        else PacedFrame(engine, pacer, options.paceToTargetFrameRate);
        ++frames;
    }
    return frames;
}

}  // namespace bx
