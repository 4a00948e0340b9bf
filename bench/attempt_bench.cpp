// Whole attempts as `brondix sim` plays them, through the same runner and session: the fixed set of
// every character at powers 0.3, 0.7 and 1 with seeds 1 to 4 (60 attempts, each a visit of its
// own, thrown at once and played to the end panel) on the test level, on one thread.
//
// x_real_time is game seconds per wall second of the attempt loops (the sessions' start-up is
// reported apart, as startup_ms per visit); the *_pct counters split that wall time by section
// (the physics step, the game's handlers, the engine's own frame work, the store, the rest: the
// runner and its reports).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/check_content_command.h"
#include "app/sim_command.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "game/common/global_parameters.h"

namespace {

using bx::Profile;
using bx::ProfileSection;

constexpr int kCharacters = 5;
constexpr float kPowers[] = {0.3f, 0.7f, 1.0f};
constexpr unsigned kSeeds = 4;

// One visit; its game seconds from throw to end panel, or a negative number when it failed.
double PlayOne(int character, float power, unsigned seed) {
    brondix::SimOptions o;
    o.character = character;
    o.mapTemplate = brondix::kTestLevelTemplate;  // the figures stay comparable whatever level 0 becomes
    o.power = power;
    o.seed = seed;
    o.json = true;
    o.endWait = 0;
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    if (!out) return -1;
    int status = brondix::RunSim(o, out);
    std::fclose(out);
    double seconds = -1;
    if (status == 0) {
        std::istringstream lines(std::string(text, size));
        seconds = 0;
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) seconds += nlohmann::json::parse(line).value("game_seconds", 0.0);
    }
    std::free(text);
    return seconds;
}

void BM_HeadlessAttempt(benchmark::State& state) {
    auto level = bx::Log().level();
    bx::Log().set_level(spdlog::level::warn);
    double gameSeconds = 0, loopSeconds = 0;
    Profile::Seconds sections{};
    int visits = 0;
    for (auto _ : state) {
        Profile::Start();
        for (int c = 0; c < kCharacters; ++c)
            for (float power : kPowers)
                for (unsigned seed = 1; seed <= kSeeds; ++seed) {
                    double played = PlayOne(c, power, seed);
                    if (played < 0) {
                        state.SkipWithError("an attempt of the fixed set failed");
                        bx::Log().set_level(level);
                        Profile::Stop();
                        return;
                    }
                    gameSeconds += played;
                    ++visits;
                }
        Profile::Stop();
        const auto& t = Profile::Totals();
        double all = 0;
        for (int i = 0; i < Profile::kSections; ++i) {
            sections[size_t(i)] += t[size_t(i)];
            all += t[size_t(i)];
        }
        double loop = all - t[size_t(ProfileSection::Startup)];
        loopSeconds += loop;
        state.SetIterationTime(loop);
    }
    bx::Log().set_level(level);

    const double steps = gameSeconds / double(brondix::GlobalParameters::PHYSICS_STEP);
    state.counters["x_real_time"] = gameSeconds / loopSeconds;
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["startup_ms"] = 1e3 * sections[size_t(ProfileSection::Startup)] / visits;
    state.counters["us_per_step"] = 1e6 * loopSeconds / steps;
    state.counters["physics_us_per_step"] = 1e6 * sections[size_t(ProfileSection::Physics)] / steps;
    for (ProfileSection s : {ProfileSection::Physics, ProfileSection::Components, ProfileSection::Frame,
                             ProfileSection::Store, ProfileSection::Rest})
        state.counters[std::string(Profile::Name(s)) + "_pct"] = 100 * sections[size_t(s)] / loopSeconds;
}
BENCHMARK(BM_HeadlessAttempt)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
