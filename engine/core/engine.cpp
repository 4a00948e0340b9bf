/*
 * Runs each frame in a fixed order: input, messages, clocks, as many fixed steps as game time has
 * earned, update, late update, drawing, then removals and scene changes. Engines nest, each
 * remembering the one that was current before it, so they have to be destroyed in reverse order of
 * creation.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"

namespace bx {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : world(*this), routines(*this), invokes(*this), messages(*this), tweens(*this) {
    _previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Components die while this engine is still current and its schedulers still exist; left to
    // member destruction, the world would go last, after the schedulers.
    world.Clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    BX_ASSERT(g_current, "no engine is current");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RemoveSubsystem(Subsystem* s) {
    _subsystems.erase(std::remove(_subsystems.begin(), _subsystems.end(), s), _subsystems.end());
}

void Engine::Frame(double realDelta) {
    using S = ProfileSection;
    Profile::Scope frame(S::Frame);
    Time& t = time;
    ++t.frameCount;

    for (auto* s : _subsystems) s->BeginFrame();
    {
        Profile::Scope c(S::Components);
        messages.Deliver();
    }

    // A long stall is cut to maximumDeltaTime, which also limits how many fixed steps it can
    // cause; a negative delta counts as zero.
    double real = std::clamp(realDelta, 0.0, double(t.maximumDeltaTime));
    double game = real * std::max(0.0f, t.timeScale);
    t.unscaledDeltaTime = float(real);
    t.unscaledTime += real;
    t.deltaTime = float(game);
    t.time += game;

    world.RunStarts();
    _accumulator += game;
    const double step = t.fixedDeltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 waits for the next frame.
    // The small tolerance lets a sum that rounding left just short of a step still count.
    while (step > 0 && _accumulator + 1e-9 >= step) {
        _accumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        // Repeated in each step, so a component enabled during the previous one gets Start before
        // its first FixedUpdate.
        world.RunStarts();
        {
            Profile::Scope c(S::Components);
            world.CallFixedUpdate();
        }
        {
            Profile::Scope p(S::Physics);
            for (auto* s : _subsystems) s->PhysicsStep(float(step));
        }
        {
            Profile::Scope c(S::Components);
            routines.ResumeFixedStep();
        }
        t.inFixedStep = false;
    }

    world.RunStarts();
    {
        Profile::Scope c(S::Components);
        world.CallUpdate();
        routines.ResumeFrame();
        invokes.Run();
    }
    world.RunDelayedDestroys(t.time);
    {
        Profile::Scope c(S::Components);
        tweens.Advance(t.deltaTime, t.unscaledDeltaTime);
        world.CallLateUpdate();
    }
    if (drawing) {
        for (auto* s : _subsystems) s->Draw();
        for (auto* s : _subsystems) s->AfterDraw();
    }
    world.FlushDestroyed();
    world.ApplySceneLoad();
    for (auto* s : _subsystems) s->EndFrame();
}

void Engine::RunHeadlessFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) HeadlessFrame();
}

bool Engine::RunHeadlessUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !_quit; ++i) {
        // Tested before each frame and once more after the last, so a budget of zero still gets an
        // answer.
        if (done()) return true;
        HeadlessFrame();
    }
    return done();
}

}  // namespace bx
