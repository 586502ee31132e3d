#include "app/runner.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/game_types.h"
#include "app/screenshot_mode.h"
#include "app/session_recorder.h"
#include "app/session_replay.h"
#include "app/stop_signals.h"
#include "app/windowed_mode.h"
#include "interaction/autoplay/autoplay.h"
#include "online/online_settings.h"
#include "platform/core/bounded_read.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/net/web_client.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/storage.h"
#include "shell/settings/short_rounds.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;

std::filesystem::path assetsFolder(const Options& o, const char* argv0) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    // Built: assets beside the program. Installed as PREFIX/bin or PREFIX/games/airport-journey:
    // the data under PREFIX/share, where a distribution's games may keep it in share/games.
    const auto beside = exe.parent_path() / "assets";
    const auto prefix = exe.parent_path().parent_path();
    for (const auto& folder :
         {beside, prefix / "share" / "games" / "airport-journey", prefix / "share" / "airport-journey"})
        if (std::filesystem::exists(folder / "scenes", ec)) return folder;
    return beside;
}

void storeOnlineSettings(World& world, const Options& o) {
    Settings& s = world.system<Storage>().settings();
    if (o.service) s.setText(OnlineSettings::kServiceKey, *o.service);
    if (o.probe) s.setText(OnlineSettings::kProbeKey, *o.probe);
    if (o.probeMarker) s.setText(OnlineSettings::kMarkerKey, *o.probeMarker);
}

/// Without --seconds a headless run lasts an hour of simulated time, or until the autoplayer is done.
/// With --autoplay the exit code says whether the journey could go on.
int runHeadless(World& world, const Options& o) {
    const long long frames = o.seconds ? static_cast<long long>(*o.seconds * 60.0 + 0.5) : 60LL * 60 * 60;
    SessionRecorder* recorder = world.findSystem<SessionRecorder>();
    for (long long f = 0; f < frames && !stopRequested(); ++f) {
        world.step(kFixedStep);
        if (recorder) recorder->afterStep();
        if (o.autoplay && autoplayFinished(world)) break;
    }
    if (stopRequested()) log().info("stop requested by a signal; saving and leaving");
    const auto failure = o.autoplay ? autoplayFailure(world) : std::nullopt;
    if (recorder) recorder->endHere();
    world.shutdown();
    if (recorder) recorder->finish();
    if (failure) {
        log().error("autoplay failed: " + *failure);
        return 1;
    }
    return 0;
}
}  // namespace

int runGame(const Options& o, const char* argv0) {
    if (!o.replay.empty()) return runReplay(o, assetsFolder(o, argv0));  // never in the user's folder
    const auto dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    // A player's terminal shows what someone can act on; the rest is in the log file.
    if (!o.headless && o.screenshot.empty()) log().setEchoLevel(LogLevel::Warning);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    log().setFile((dataDir / "airport-journey.log").string());

    installStopSignals();
    // Held on the heap: in a browser the page's loop goes on using them after this call is gone.
    const auto heldRegistry = std::make_unique<Registry>();
    Registry& registry = *heldRegistry;
    registerGameTypes(registry);
    WorldDef def;
    def.assetsDir = assetsFolder(o, argv0);
    def.seed = o.seed.value_or(static_cast<uint64_t>(std::random_device{}()));
    const auto heldWorld = std::make_unique<World>(registry, def);
    World& world = *heldWorld;
    world.system<Storage>().open(dataDir);
    log().info("progress and settings are kept in " + loggable(dataDir));
    storeOnlineSettings(world, o);
    if (o.tapToCarry) setTapToCarryForRun(world);
    if (o.shortRounds) kShortRounds.setForRun(world);

    auto start = [&]() -> std::optional<std::string> {
        // The usual slip: --assets naming the source folder or a parent of the built one.
        const auto index = def.assetsDir / "scenes" / "index.json";
        std::error_code missing;
        if (!std::filesystem::exists(index, missing))
            return "no scene list in " + loggable(def.assetsDir) + ": expected " + loggable(index) +
                   ", which the build writes (--assets names the built assets folder, build/assets)";
        if (world.scenes().entries().empty()) return "the scene list " + loggable(index) + " names no scenes";
        auto err = world.loadSceneNow(o.scene);
        if (!err && o.autoplay) enableAutoplay(world);
        // The window always keeps its session, for the grown-ups' corner to save.
        if (!err && o.screenshot.empty() && (!o.record.empty() || !o.headless) &&
            !world.system<SessionRecorder>().begin(
                {.file = o.record, .tapToCarryRun = o.tapToCarry, .shortRoundsRun = o.shortRounds}))
            return "cannot write the session record " + loggable(o.record);
        return err;
    };
    if (!o.headless && o.screenshot.empty()) return runWindowed(world, o, start);
    // Simulated frames take no real time; downloads under way may hold a frame a little, so they
    // arrive after about as much simulated time as they take.
    world.system<WebClient>().setFrameWaitMs(16);
    if (auto err = start()) {
        log().error(*err);
        return 1;
    }
    if (!o.screenshot.empty()) return runScreenshot(world, o);
    return runHeadless(world, o);
}

}  // namespace aj
