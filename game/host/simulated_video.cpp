#include "game/host/simulated_video.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace brondix {

void SimulatedVideo::OnCreate() {
    _left = duration;
    BindMethod("Close", [this] { Close(); });
}

void SimulatedVideo::Start() { _left = duration; }

void SimulatedVideo::Update() {
    if (_done) return;
    _left -= bx::engine().time.unscaledDeltaTime;
    if (_left <= 0) Finish(true);
}

void SimulatedVideo::Close() {
    if (_done) return;
    bx::Log().info("host video closed early: no reward");
    Finish(false);
}

void SimulatedVideo::Finish(bool watched) {
    _done = true;
    _left = 0;
    auto cb = watched ? onWatched : onForfeited;
    object()->world().Destroy(object());
    if (cb) cb();
}

}  // namespace brondix
