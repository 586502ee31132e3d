// Cold start to the first presented frame, from exec to exit (AJ_EXIT_AFTER_FIRST_FRAME=1 quits
// right after that present): the game's usual start against a bare SDL2 window on the same
// display, taken in turns so both see the same machine. Needs a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "child_process.h"

namespace aj::bench {
namespace {

double runToFirstFrame(const std::vector<std::string>& args) {
    Child c(args, {"AJ_EXIT_AFTER_FIRST_FRAME=1"});
    if (!c.running()) return -1;
    const int code = c.wait();
    return code == 0 ? millisSince(c.started()) : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ColdStartAgainstBareWindow(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display; run under Xvfb");
    const std::string dataDir = (std::filesystem::temp_directory_path() / "aj-bench-cold-window").string();
    std::vector<double> game, bare;
    for (auto _ : state) {
        const double b = runToFirstFrame({AJ_BENCH_BARE_WINDOW});
        const double g = runToFirstFrame({gameExecutable().string(), "--data-dir", dataDir});
        if (b < 0 || g < 0) return state.SkipWithError("a run failed");
        bare.push_back(b);
        game.push_back(g);
        state.SetIterationTime(g / 1000);
    }
    const double mg = median(game), mb = median(bare);
    state.counters["game_ms"] = mg;
    state.counters["bare_ms"] = mb;
    state.counters["ratio"] = mb > 0 ? mg / mb : 0;
}
BENCHMARK(BM_ColdStartAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9)->Repetitions(3);

}  // namespace
}  // namespace aj::bench

BENCHMARK_MAIN();
