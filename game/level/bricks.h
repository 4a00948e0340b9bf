#pragma once
// A loose brick that sounds when something other than a brick strikes it, so a wall collapsing on
// itself stays quiet while the body crashing into it is heard.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/fx/time_scaled_audio.h"

namespace brondix {

class Bricks : public bx::Component {
public:
    // The random-clip sound played on a contact with anything but another brick.
    bx::Link<RandomAudio> brickSound;

    void Read(bx::FieldReader& r) override { r("brickSound", brickSound); }
    void OnContactBegin(const bx::Contact& contact) override;
};

}  // namespace brondix
