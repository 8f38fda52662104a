// Headless cold start of the demo story (content/android.ab) to its first scene mounted: host scene
// loaded, bundle opened, game data read, databases opened, first scene built. Target: under 150 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "benchmarks/PlayerBench.h"

namespace {

void BM_PlayerColdStartToFirstMount(benchmark::State& state) {
    for (auto _ : state) {
        PlayerBench::Player player;
        if (!player.StartAndMount()) {
            state.SkipWithError("the demo story did not mount its first scene");
            return;
        }
    }
}
BENCHMARK(BM_PlayerColdStartToFirstMount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
