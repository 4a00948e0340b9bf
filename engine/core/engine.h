#pragma once
// The engine context and its main loop. One Engine is current at a time; components reach it
// through Engine::Current(). The same loop drives windowed and headless runs: a headless run
// feeds it a virtual clock of one frame per iteration at the target frame rate.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace bx {

// A platform layer that plugs into the frame: input, physics, drawing.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}                // input
    virtual void PhysicsStep(float /*dt*/) {}    // the step and its notifications
    virtual void Draw() {}                      // after late update
    virtual void AfterDraw() {}                 // once every subsystem has drawn
    virtual void EndFrame() {}                  // after destroyed objects are removed
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Time time;
    Random random;
    World world;
    RoutineScheduler routines;
    InvokeScheduler invokes;
    MessageQueue messages;
    Tweens tweens;

    void AddSubsystem(Subsystem* s) { _subsystems.push_back(s); }
    void RemoveSubsystem(Subsystem* s);
    template <class T>
    T* GetSubsystem() const {
        for (auto* s : _subsystems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // One frame with the given real time since the last.
    void Frame(double realDelta);
    // One frame of the virtual clock (1 / target frame rate).
    void HeadlessFrame() { Frame(1.0 / (time.targetFrameRate > 0 ? time.targetFrameRate : 60)); }
    void RunHeadlessFrames(int frames);
    // Runs headless frames until the predicate holds or the frame budget is spent; true if it held.
    bool RunHeadlessUntil(const std::function<bool()>& done, int maxFrames);

    // How far game time has run into the next fixed step, in [0, 1): drawing between two steps.
    double fixedStepAlpha() const {
        return time.fixedDeltaTime > 0 ? std::clamp(_accumulator / time.fixedDeltaTime, 0.0, 1.0) : 0.0;
    }

    // False when nothing is drawn (a headless run): the subsystems' drawing hooks are skipped, so
    // no work goes into poses that nobody sees.
    bool drawing = true;

    void RequestQuit() { _quit = true; }
    bool quitRequested() const { return _quit; }

private:
    Engine* _previous = nullptr;
    std::vector<Subsystem*> _subsystems;
    double _accumulator = 0;
    bool _quit = false;
};

// Shorthands for game code.
inline Engine& engine() { return Engine::Current(); }
inline Time& GameTime() { return Engine::Current().time; }

}  // namespace bx
