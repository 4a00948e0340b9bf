// Throws a character on a level and prints the end figures; --window shows the same throw.
//   ragdoll_throw [--character N] [--pose N] [--power P] [--seed S] [--seeds N] [--window]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/media/camera.h"
#include "engine/media/media.h"
#include "engine/media/media_components.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/ragdoll_components.h"
#include "throw_director.h"

using namespace brondix;
using namespace brondix::test;

namespace {

// Keeps the camera on the reference segment.
class FollowBody : public bx::Component {
public:
    // Null until Window assigns it; LateUpdate then leaves the camera where it is.
    ThrowDirector* director = nullptr;
    void LateUpdate() override {
        if (Stickman* s = director ? director->body() : nullptr) {
            bx::Vec3 p = s->TransformToFollow()->position();
            // The camera never drops below 1.5: a body at y 0.4 is viewed from 1.5, one at y 3
            // from 3. Depth stays at -10 whatever the body does.
            transform().SetPosition({p.x, std::max(p.y, 1.5f), -10});
        }
    }
};

// With `shots`, draws offscreen and saves a picture every `every` seconds instead of opening a window.
int Window(const ThrowOptions& o, const std::string& shots = {}, double every = 0.5, double until = 8) {
    bx::Engine engine;
    engine.time.targetFrameRate = brondix::GlobalParameters::TARGET_FRAME_RATE;
    engine.time.fixedDeltaTime = brondix::GlobalParameters::PHYSICS_STEP;
    bx::RegisterPhysicsComponents();
    bx::RegisterMediaComponents();
    RegisterRagdollComponents();
    auto physics = bx::Physics::Install(engine);
    bx::MediaOptions mo;
    mo.title = "ragdoll throw";
    // A non-empty shots path selects the offscreen mode, even when --window was given as well.
    mo.offscreen = !shots.empty();
    bx::Media media(mo);
    if (!media.ok()) {
        std::fprintf(stderr, "no window: %s\n", media.error().c_str());
        return 1;
    }
    engine.AddSubsystem(&media);
    ThrowDirector* d = engine.world.Create("Director")->AddComponent<ThrowDirector>();
    d->options = o;
    // Leaves at least 1.5 s to see the posed body before the throw: the default 0.5 becomes 1.5,
    // while a longer setting is kept.
    d->options.prepareSeconds = std::max(o.prepareSeconds, 1.5f);
    if (!d->Setup()) return 1;
    bx::Object* cam = engine.world.Create("Camera");
    // A smaller orthographic size shows less of the world, so the body fills more of a saved
    // picture than of the window.
    cam->AddComponent<bx::Camera>()->orthoSize = shots.empty() ? 6.0f : 2.5f;
    cam->AddComponent<FollowBody>()->director = d;
    int code = 0;
    if (shots.empty()) {
        code = media.Run(engine);
    } else {
        int n = 0;
        // Time advances before each save, so the first picture shows the state after one interval,
        // not the start. With every 0.5 and until 8, t takes 0, 0.5 and so on to 8, which gives 17
        // pictures, shot_00 to shot_16.
        for (double t = 0; t <= until; t += every) {
            engine.RunHeadlessFrames(int(every * GlobalParameters::TARGET_FRAME_RATE));
            char path[512];
            std::snprintf(path, sizeof path, "%s/shot_%02d.png", shots.c_str(), n++);
            media.SaveScreenshotPng(path);
        }
    }
    // media is a local that is destroyed before engine, so the engine must let go of its pointer
    // first.
    engine.RemoveSubsystem(&media);
    engine.world.Clear();
    return code;
}

// Takes its own copy to sort, so the caller's run order is kept. An even count averages the two
// middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. No values give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

}  // namespace

int main(int argc, char** argv) {
    ThrowOptions o;
    int seeds = 1;
    bool window = false;
    std::string shots;
    double every = 0.5, until = 8;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. At the end of the line it yields an empty string.
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--character") o.character = std::stoi(next());
        else if (a == "--pose") o.pose = std::stoi(next());
        else if (a == "--power") o.power = std::stof(next());
        else if (a == "--seed") o.seed = uint32_t(std::stoul(next()));
        else if (a == "--seeds") seeds = std::stoi(next());
        else if (a == "--window") window = true;
        else if (a == "--shots") shots = next();
        else if (a == "--every") every = std::stod(next());
        else if (a == "--until") until = std::stod(next());
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (window || !shots.empty()) {
        // Slow motion follows --window alone; pictures saved without that option leave it off.
        o.slowMo = window;
        return Window(o, shots, every, until);
    }
    std::vector<double> total, bones, flips, air, end, wall, realRatio, gap, pen, rest, settle, crawl;
    for (int s = 0; s < seeds; ++s) {
        ThrowOptions run = o;
        // Consecutive seeds, so --seed 5 --seeds 3 runs 5, 6 and 7, and one of them can be
        // repeated alone with --seed.
        run.seed = o.seed + uint32_t(s);
        auto t0 = std::chrono::steady_clock::now();
        ThrowResult r = RunThrow(run);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!r.ok) {
            std::fprintf(stderr, "throw failed (seed %u)\n", run.seed);
            return 1;
        }
        // endSeconds counts from the throw, so the preparation is added to get the game time that
        // the wall clock covered. 10 s simulated in 50 ms prints as 200x.
        double simulated = r.endSeconds + run.prepareSeconds;
        std::printf(
            "seed %u char %d pose %d power %.2f: total %lld (air %lld flip %lld dmg %lld break %lld tear %lld) bones %d "
            "flips %d air %.0f (%.2fs) maxv %.1f end %.2fs (%s) %s gap %.3f/%.3f pen %.3f rest %.3f spin %.1f "
            "steps %llu/%llu settle %.2fs crawl %.2f wall %.1f ms (%.0fx)\n",
            run.seed, run.character, run.pose, run.power, (long long)r.total, (long long)r.byKind[0],
            (long long)r.byKind[1], (long long)r.byKind[2], (long long)r.byKind[3], (long long)r.byKind[4], r.bones,
            r.flips, r.airTime, r.airSeconds, r.maxVelo, r.endSeconds, r.restEnded ? "rest" : "limit", r.finite ? "" : "NON-FINITE",
            r.meanJointGap(), double(r.probe.maxJointGap), double(r.probe.maxPenetration),
            double(r.probe.restPenetration), double(r.probe.maxSpin), (unsigned long long)r.probe.steps,
            (unsigned long long)r.probe.substeps, r.settleSeconds, double(r.crawl), ms, simulated * 1000 / ms);
        total.push_back(double(r.total));
        bones.push_back(r.bones);
        flips.push_back(r.flips);
        air.push_back(r.airSeconds);
        end.push_back(r.endSeconds);
        wall.push_back(ms);
        realRatio.push_back(simulated * 1000 / ms);
        gap.push_back(r.probe.maxJointGap);
        pen.push_back(r.probe.maxPenetration);
        rest.push_back(r.probe.restPenetration);
        // A run that never settled enters as -1 and takes part in the median and range like a real
        // time.
        settle.push_back(r.settleSeconds);
        crawl.push_back(r.crawl);
    }
    auto range = [](const std::vector<double>& v) {
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return std::make_pair(*lo, *hi);
    };
    auto line = [&](const char* name, const std::vector<double>& v) {
        auto [lo, hi] = range(v);
        std::printf("  %-6s median %.3f range %.3f..%.3f\n", name, Median(v), lo, hi);
    };
    std::printf("SUMMARY char %d pose %d power %.2f, %d seeds\n", o.character, o.pose, o.power, seeds);
    line("total", total);
    line("bones", bones);
    line("flips", flips);
    line("air s", air);
    line("end s", end);
    line("wallms", wall);
    line("x real", realRatio);
    line("gap", gap);
    line("pen", pen);
    line("rest", rest);
    line("settle", settle);
    line("crawl", crawl);
    return 0;
}
