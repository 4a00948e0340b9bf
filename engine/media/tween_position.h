#pragma once
// A position tween set in scene data: the object's local position runs from `from` to `to` over
// `duration` seconds of game time when played forward (at start with `playOnStart`), then calls
// its onFinished handlers (bound as a Button's are). A widget's local position is in canvas pixels.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/media/button.h"

namespace bx {

class TweenPosition : public Component {
public:
    Vec3 from{}, to{};
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::QuadOut;
    bool playOnStart = false;
    std::vector<Handler> onFinished;

    void Read(FieldReader& r) override;
    void OnCreate() override;
    void Start() override;
    void PlayForward();
    bool playing() const { return _playing; }

private:
    bool _playing = false;
};

}  // namespace bx
