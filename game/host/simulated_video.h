#pragma once
// The desktop host's stand-in for a rewarded video in the window: a short count-down on real
// time (it runs while the game is paused) and a close button. Watching to the end grants the
// reward; closing early forfeits it. The drawing of the overlay belongs to the widget layer,
// which reads SecondsLeft() and binds its close button to "Close".
#include <functional>

#include "engine/core/component.h"

namespace brondix {

class SimulatedVideo : public bx::Component {
public:
    float duration = 3;  // real seconds
    std::function<void()> onWatched;
    std::function<void()> onForfeited;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Close();
    float SecondsLeft() const { return _left; }
    bool finished() const { return _done; }

private:
    void Finish(bool watched);
    float _left = 0;
    bool _done = false;
};

}  // namespace brondix
