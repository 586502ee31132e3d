// Cold start of the windowed game to its first presented frame on the showcase scene: the
// whole process, from exec to exit, with AJ_EXIT_AFTER_FIRST_FRAME=1 (it quits right after the
// first present), and its peak memory (peak_MiB, the largest of the runs). Needs a display: run
// under `xvfb-run -a`.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_ColdStartShowcaseFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    const std::filesystem::path assets = AJ_BENCH_ASSETS_DIR;
    const std::string exe = (assets.parent_path() / "airport-journey").string();
    const std::string dataDir = (std::filesystem::temp_directory_path() / "aj-bench-cold-start").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("AJ_EXIT_AFTER_FIRST_FRAME=1");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {exe, "--scene", "Showcase", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    long peakKiB = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

BENCHMARK(BM_ColdStartShowcaseFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
