#pragma once
// One throw on a level, run the way the attempt runs it: the character posed at its start
// position, a short preparation, the throw, and the end after the rest count-down or the time
// limit. It stands in for the gameplay controller (score only while simulating, the count-down
// that renewed movement cancels up to four times) so the body can be measured on its own, headless
// or in a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_host.h"

namespace brondix::test {

struct ThrowOptions {
    int character = 0;
    int pose = 0;
    float power = 1;
    uint32_t seed = 1;
    std::string level = "levels/test_level";
    float prepareSeconds = 0.5f;
    float timeLimit = 90;
    bool slowMo = false;  // real-time slow motion only makes sense in a window
};

struct ThrowResult {
    bool ok = false;
    bool ended = false;
    bool restEnded = false;  // by the count-down, not the time limit
    int64_t total = 0;
    int64_t byKind[6] = {};
    int bones = 0, flips = 0;
    float airTime = 0, maxVelo = 0, meters = 0;
    float airSeconds = 0;  // time off the ground while simulating (the air goal's count)
    double endSeconds = 0;  // game time from the throw to the end panel
    bool finite = true;     // every body stayed finite
    bool groundedAtEnd = false;
    // How a landing settles: the last hit that flashes a segment (damage above 20, an impact
    // above about 13 units per second), how long after it the reference segment came to stay
    // below 0.3 units per second, and how far it went meanwhile (units).
    double lastHardHit = 0;
    double settleSeconds = -1;  // -1: never settled
    float crawl = 0;
    // The physics probe from the throw to the end: joint gaps, penetrations, spin, steps.
    bx::PhysicsProbe probe;
    // How far the two sides of a hinge drift apart, on average over the frames (units).
    double meanJointGap() const { return gapSamples ? gapSum / gapSamples : 0; }
    double gapSum = 0;
    int64_t gapSamples = 0;
};

class ThrowDirector : public bx::Component, public StickmanHost {
public:
    ThrowOptions options;
    ThrowResult result;

    // Builds the level and the character; false (after a log line) when content is missing.
    bool Setup();
    Stickman* body() const { return _body.get(); }
    StickState state() const { return _state; }

    void Update() override;

    // StickmanHost.
    void addScore(float amount, StickScore type) override;
    void AddGoal(float amount, GoalType type) override {
        if (type == GoalType::Air && _state == StickState::SIMULATING) result.airSeconds += amount;
    }
    bool CheckState(StickState s) override { return s == _state; }
    void EndMove() override;
    void StartMove() override;
    bool SlowMoSetting() override { return options.slowMo; }
    bool SoundSetting() override { return false; }

private:
    bx::Routine CountDown();
    void End(bool byRest);

    bx::Ref<Stickman> _body;
    std::vector<bx::Ref<bx::HingeJoint>> _hinges;  // the character's, gathered at the throw
    StickState _state = StickState::PREPARE;
    double _prepareUntil = 0;
    double _throwTime = 0;
    double _slowSince = -1;  // the reference segment below the settle speed since then
    bx::Vec3 _atHardHit;
    int _endMoveCount = 4;
};

// Registers the components, installs physics and runs one throw headless.
ThrowResult RunThrow(const ThrowOptions& options);

}  // namespace brondix::test
