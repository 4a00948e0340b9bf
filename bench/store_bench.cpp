// Cost of one settings write: the game stores progress at the moment it changes, several times per
// physics step during a flight, so one autocommit upsert has to stay far below a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/settings_store.h"

namespace {

void BM_StoreSetInt(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path("/tmp") / ("bx-store-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        bx::SettingsStore store((dir / "settings.db").string());
        if (!store.IsPersistent()) state.SkipWithError("no file-backed store in /tmp");
        int32_t value = 0;
        for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("TemporaryPlayedAmount", ++value));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
