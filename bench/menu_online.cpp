// The menu while the more-games panel fills from a loopback service whose icons arrive one by one
// (each answer held 20 ms): the frame must never wait for the network. Reports the median and the
// worst frame over the whole fill.
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench_registry.h"
#include "online/loopback_server.h"
#include "online/online_settings.h"
#include "platform/core/world.h"
#include "platform/net/web_client.h"
#include "platform/storage/storage.h"

namespace aj {
namespace {

// An iteration lasts about 1.2 s by the clock whatever the frames cost, so the results to read are
// the two counters and not the benchmark's own time.
void BM_MenuFrameWhileIconsArrive(benchmark::State& state) {
    test::LoopbackServer server;
    // The answer contains the marker text that the settings below tell the game to look for.
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>airport-ok</html>", "text/html");
    });
    std::string catalog = "[";
    // Builds thirty entries with ids 100 to 129, a comma before all but the first. ICON is a
    // placeholder for the icon's address.
    for (int i = 0; i < 30; ++i)
        catalog += std::string(i ? "," : "") + R"({"id":")" + std::to_string(100 + i) + R"(","name":"game )" +
                   std::to_string(i) + R"(","icon":"ICON","android":"https://x.test/"})";
    catalog += "]";
    server.routes().Get("/more_games/more.php", [&](const httplib::Request&, httplib::Response& res) {
        std::string body = catalog;
        // Fills in the address when a request comes, with the server already running. The loop
        // ends because each pass removes one ICON and the address must not contain that word.
        for (size_t at; (at = body.find("ICON")) != std::string::npos;) body.replace(at, 4, server.url("/i.png"));
        res.set_content(body, "application/json");
    });
    // Thirty icons at 20 ms take at least 600 ms one after another, which fits into the 1200 ms
    // window.
    server.routes().Get("/i.png", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        res.set_content(test::kTinyPng, "image/png");
    });
    server.start();

    const auto data = std::filesystem::temp_directory_path() / ("aj-bench-online-" + std::to_string(::getpid()));
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        World world(bench::gameRegistry(), WorldDef{.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
        world.system<Storage>().open(data);
        Settings& s = world.system<Storage>().settings();
        // The addresses are set before the scene loads, so that the menu starts out with the
        // loopback service.
        s.setText(OnlineSettings::kServiceKey, server.base());
        s.setText(OnlineSettings::kProbeKey, server.url("/probe"));
        s.setText(OnlineSettings::kMarkerKey, "airport-ok");
        world.pointer().setScreenSize({2048, 1536});
        if (auto err = world.loadSceneNow("Main")) state.SkipWithError(err->c_str());
        state.ResumeTiming();
        // Real frames of 1/60 s: the downloads take real time while the frames go on.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
        while (std::chrono::steady_clock::now() < until) {
            const auto t0 = std::chrono::steady_clock::now();
            world.step(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            // Only the step lies between t0 and t1; the sleep just holds the real pace of 60
            // frames a second. A step longer than 16.667 ms is followed by no sleep.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        }
        state.PauseTiming();
        world.shutdown();
        state.ResumeTiming();
    }
    // Removed only after the loop, as all iterations share this folder.
    std::filesystem::remove_all(data);
    std::sort(frames.begin(), frames.end());
    // The samples of all iterations are sorted together: with 216 of them the median is element
    // 108 and the worst is the last.
    state.counters["frame_median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frame_worst_us"] = frames.empty() ? 0 : frames.back();
}
// The count is fixed at three, so the library does not choose its own number of these long
// iterations.
BENCHMARK(BM_MenuFrameWhileIconsArrive)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
