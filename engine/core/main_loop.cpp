#include "engine/core/main_loop.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace bx {

int64_t RunLoop(Engine& engine, const LoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    auto last = Clock::now();
    while (!engine.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        if (options.stop && options.stop()) break;
        if (options.headless) {
            engine.HeadlessFrame();
        } else {
            auto now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            engine.Frame(dt);
            if (options.paceToTargetFrameRate && engine.time.targetFrameRate > 0) {
                auto next = now + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / engine.time.targetFrameRate));
                std::this_thread::sleep_until(next);
            }
        }
        ++frames;
    }
    return frames;
}

}  // namespace bx
