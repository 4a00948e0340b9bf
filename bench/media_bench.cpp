// Media costs: one offscreen frame of 300 sprites and 40 labels (target: at most 3 ms of CPU
// time, median; the argument is the sprites' mean size in pixels: 60 covers about one screen of
// pixels in all, 100 about three, a third of them turned), start-up of a window to its first frame (at most 400 ms), and the resident
// memory of the idle demo scene (at most 150 MB). SDL_VIDEODRIVER picks the window's driver:
// run under xvfb-run for a real X window, or with "offscreen" where there is no display.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/media/camera.h"
#include "engine/media/label.h"
#include "engine/media/media.h"
#include "engine/media/media_components.h"
#include "engine/media/sprite_renderer.h"
#include "engine/media/widget.h"

namespace {

void BuildCrowd(bx::Engine& engine, float meanPixels) {
    bx::World& w = engine.world;
    bx::Object* cam = w.Create("Camera");
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<bx::Camera>()->orthoSize = 5;
    const char* names[] = {"coin (1)", "Star", "Bone", "Cloud", "SoundOn", "Shop Cart"};
    bx::Random rnd(99);
    for (int i = 0; i < 300; ++i) {
        bx::Object* o = w.Create(fmt::format("S{}", i));
        o->transform.SetPosition({rnd.Range(-8.5f, 8.5f), rnd.Range(-4.5f, 4.5f), rnd.Range(-1.0f, 1.0f)});
        o->transform.SetEulerAngles({0, 0, i % 3 == 0 ? rnd.Range(0.0f, 360.0f) : 0.0f});
        auto* s = o->AddComponent<bx::SpriteRenderer>();
        s->sprite = names[i % 6];
        float k = rnd.Range(0.6f, 1.4f) * meanPixels / 72.0f;  // 72 pixels per unit at ortho size 5
        s->size = {k, k};
        s->sortingOrder = i % 4;
    }
    bx::Object* ui = w.Create("UI");
    ui->AddComponent<bx::Canvas>();
    for (int i = 0; i < 40; ++i) {
        bx::Object* o = w.Create(fmt::format("L{}", i), ui);
        o->transform.SetLocalPosition({float(-480 + (i % 5) * 240), float(300 - (i / 5) * 80), 0});
        auto* l = o->AddComponent<bx::Label>();
        l->size = {230, 40};
        l->fontSize = 24;
        l->text = i % 3 == 0   ? fmt::format("得分: {}", i * 37)
                  : i % 3 == 1 ? fmt::format("Играть [AE1919FF]{}[-]/9", i)
                               : fmt::format("Score {}", i * 1001);
    }
}

void BM_OffscreenFrame300Sprites40Labels(benchmark::State& state) {
    bx::Engine engine;
    bx::MediaOptions o;
    o.offscreen = true;
    bx::Media media(o);
    engine.AddSubsystem(&media);
    BuildCrowd(engine, float(state.range(0)));
    engine.RunHeadlessFrames(40);  // every sprite and text rasterised at its drawn size
    for (auto _ : state) engine.HeadlessFrame();
    engine.RemoveSubsystem(&media);
}
BENCHMARK(BM_OffscreenFrame300Sprites40Labels)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void LoadDemo(bx::Engine& engine) {
    bx::RegisterMediaComponents();
    engine.world.SetSceneLoader([](bx::World& w, const std::string& n) { return bx::Templates::Global().LoadScene(w, n); });
    engine.world.LoadSceneNow("MediaDemo");
}

// Construction of the window through the end of the first presented frame of the demo scene.
void BM_WindowStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        bx::Engine engine;
        bx::Media media;
        if (!media.ok()) {
            state.SkipWithError(media.error().c_str());
            break;
        }
        engine.AddSubsystem(&media);
        LoadDemo(engine);
        engine.HeadlessFrame();
        state.SetIterationTime(media.firstFrameMs() / 1000.0);
        engine.RemoveSubsystem(&media);
    }
}
BENCHMARK(BM_WindowStartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

double ResidentMB() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The demo scene in a window, idle for two seconds of frames; reports the resident set size.
void BM_IdleResidentMemory(benchmark::State& state) {
    bx::Engine engine;
    bx::Media media;
    if (!media.ok()) {
        state.SkipWithError(media.error().c_str());
        return;
    }
    engine.AddSubsystem(&media);
    LoadDemo(engine);
    for (auto _ : state) engine.RunHeadlessFrames(120);
    state.counters["rss_MB"] = ResidentMB();
    engine.RemoveSubsystem(&media);
}
BENCHMARK(BM_IdleResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
