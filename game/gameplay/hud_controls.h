#pragma once
// The HUD's keyboard: Space holds and releases the power bar, R resets (the retry on the end
// panel), Escape pauses and resumes (and closes an open coin panel), Left and Right change the
// pose. Each key does what the control on screen does, and only while that control is shown.
#include "engine/core/component.h"

namespace brondix {

class HudControls : public bx::Component {
public:
    void Update() override;

private:
    bool _spaceHolds = false;  // the bar's press came from Space, so its release does too
};

}  // namespace brondix
