#include "game/host/simulated_video.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/media/button.h"
#include "engine/media/label.h"

#include <cmath>
#include <string>

namespace brondix {

void SimulatedVideo::OnCreate() {
    _left = duration;
    BindMethod("Close", [this] { Close(); });
}

void SimulatedVideo::Start() {
    _left = duration;
    auto& templates = bx::Templates::Global();
    if (overlayTemplate.empty() || !templates.Document(overlayTemplate)) return;
    auto made = templates.Instantiate(object()->world(), overlayTemplate, object());
    if (!made) return;
    if (bx::Object* close = made.value()->Find("Close"))
        if (auto* button = close->GetComponent<bx::Button>()) button->clicked = [this] { Close(); };
    if (bx::Object* count = made.value()->Find("Screen/Count")) _countLabel = count->GetComponent<bx::Label>();
}

void SimulatedVideo::Update() {
    if (_done) return;
    _left -= bx::engine().time.unscaledDeltaTime;
    if (auto* label = static_cast<bx::Label*>(_countLabel.get())) label->text = std::to_string(int(std::ceil(_left)));
    if (_left <= 0) Finish(true);
}

void SimulatedVideo::OnDestroy() {
    // The overlay belongs to the scene that asked for the video: a scene load ends it unwatched.
    if (!_done) bx::Log().info("host video ended with its scene: no reward");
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
