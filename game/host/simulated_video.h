#pragma once
// The desktop host's stand-in for a rewarded video in the window: a short count-down on real
// time (it runs while the game is paused) and a close button. Watching to the end grants the
// reward; closing early forfeits it. Where the overlay's template exists it is drawn: a shaded
// screen with the seconds left and a close button.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace brondix {

class SimulatedVideo : public bx::Component {
public:
    float duration = 3;  // real seconds
    std::function<void()> onWatched;
    std::function<void()> onForfeited;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Close();
    float SecondsLeft() const { return _left; }
    // The overlay drawn over everything.
    std::string overlayTemplate = "host/video_overlay";
    bool finished() const { return _done; }

private:
    void Finish(bool watched);
    float _left = 0;
    bool _done = false;
    bx::Ref<bx::Component> _countLabel;
};

}  // namespace brondix
