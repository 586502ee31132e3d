// The plane landing during play, on a first visit (tutorial plane and hand) and a later one:
// one frame while the built-in player plays it (planes flying, caught, landing and fading in,
// the end panel), with its draw list. Its loading is measured with every station in
// station_play.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "game_play.h"
#include "games/flight/plane_landing_manager.h"
#include "shell/flow/stations.h"

namespace aj {
namespace {

const std::string kScene = sceneOf(Station::PlaneLanding);

void BM_LandingFrameWithDrawList(benchmark::State& state) {
    const bool tutorialDone = state.range(0) != 0;
    bench::Play play(state, kScene, {.beforeLoad = [tutorialDone](World& w) { tutoDoneOf<PlaneLandingManager>(w) = tutorialDone; }});
    bench::framesWithDrawList(state, play);
}

// Argument: 0 a first visit (tutorial plane and hand), 1 a later one (launching at once).
BENCHMARK(BM_LandingFrameWithDrawList)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
