#pragma once
// A fresh engine per test on a virtual clock: no window, no sound, seeded randomness.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/common/global_parameters.h"

namespace bx::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine.time.targetFrameRate = brondix::GlobalParameters::TARGET_FRAME_RATE;
        engine.time.fixedDeltaTime = brondix::GlobalParameters::PHYSICS_STEP;
        engine.random.Seed(1234);
    }

    // Runs n frames of the virtual clock.
    void Frames(int n) { engine.RunHeadlessFrames(n); }
    // Runs as many frames as the given real time holds.
    void Seconds(double s) { Frames(int(std::ceil(s * engine.time.targetFrameRate - 1e-9))); }

    Object* Make(const std::string& name, Object* parent = nullptr) { return engine.world.Create(name, parent); }

    Engine engine;
};

}  // namespace bx::test
