// One frame of the main loop with many idle components: the cost of the engine's own bookkeeping.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/common/global_parameters.h"

namespace {

struct Idle : bx::Component {
    void Update() override {}
    void FixedUpdate() override {}
};

void BM_FrameOf1000IdleComponents(benchmark::State& state) {
    bx::Engine engine;
    engine.time.targetFrameRate = brondix::GlobalParameters::TARGET_FRAME_RATE;
    engine.time.fixedDeltaTime = brondix::GlobalParameters::PHYSICS_STEP;
    for (int i = 0; i < 1000; ++i) engine.world.Create("idle")->AddComponent<Idle>();
    engine.RunHeadlessFrames(10);
    for (auto _ : state) engine.HeadlessFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000IdleComponents)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
