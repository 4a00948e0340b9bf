#pragma once
// Timed effects at a position. So far only the fireworks of a new best score, kept as flags that
// a headless run and a test can read.
#include "engine/core/component.h"

namespace brondix {

class ParticleController : public bx::Component {
public:
    virtual void StartInitFireWorks() { fireworks = true; ++fireworksStarted; }
    virtual void StopInitFireWorks() { fireworks = false; }
    virtual void Clear() {}
    bool fireworks = false;
    int fireworksStarted = 0;
};

}  // namespace brondix
