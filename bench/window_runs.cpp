// The game in a window, as whole processes: the level map's CPU per second of wall time while it
// sits at rest (clouds drifting, eyes blinking), and how long the process takes to exit after its
// last frame. Need a display: bench/run starts Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>

#include "child_process.h"

namespace aj::bench {
namespace {

std::string dataDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir.string();
}

/// From 3 s (the map's opening moves over) to 7 s after start.
void BM_IdleLevelMapInWindow(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display; run under Xvfb");
    double cpuMsPerSecond = 0;
    for (auto _ : state) {
        Child game({gameExecutable().string(), "--scene", "Level", "--seconds", "8", "--data-dir",
                    dataDir("aj-bench-idle-map")},
                   {});
        if (!game.running()) return state.SkipWithError("cannot start the game");
        game.drainFor(3);
        const long long before = game.cpuNanos();
        const auto from = Clock::now();
        game.drainFor(4);
        const long long after = game.cpuNanos();
        const double seconds = millisSince(from) / 1000;
        cpuMsPerSecond = static_cast<double>(after - before) / 1e6 / seconds;
        game.drainFor(30);
        if (game.wait() != 0) return state.SkipWithError("the game did not exit cleanly");
        state.SetIterationTime(cpuMsPerSecond / 1000);
    }
    state.counters["cpu_ms_per_s"] = cpuMsPerSecond;
}
BENCHMARK(BM_IdleLevelMapInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

/// From the line the window loop logs after its last frame to the exit, for a child coming back
/// to the map (the progress file there already, as the run found it).
void BM_ExitAfterLastFrame(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display; run under Xvfb");
    const std::string data = dataDir("aj-bench-exit");
    const std::vector<std::string> args = {
        gameExecutable().string(), "--scene", "Level", "--seconds", "1", "--data-dir", data};
    {
        Child first(args, {});  // the first start writes the progress file
        first.drainFor(30);
        first.wait();
    }
    for (auto _ : state) {
        Child game(args, {});
        if (!game.running()) return state.SkipWithError("cannot start the game");
        if (!game.readLineContaining("window run ended")) return state.SkipWithError("no end of run logged");
        const auto last = Clock::now();
        if (game.wait() != 0) return state.SkipWithError("the game did not exit cleanly");
        state.SetIterationTime(millisSince(last) / 1000);
    }
}
BENCHMARK(BM_ExitAfterLastFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
}  // namespace aj::bench

BENCHMARK_MAIN();
