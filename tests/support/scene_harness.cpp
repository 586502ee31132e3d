/*
 * Builds a world for one test, loads scenes into it, advances it in fixed steps of 1/60 s and
 * feeds it pointer input given in world coordinates. The constructor prepares types, world, scene
 * list and storage in that order, then runs the test's own setup. Each pointer call converts its
 * point to the screen, hands it over and steps one frame, and last_ carries the point on to the
 * next drag or release. Log lines gathered during the run are judged in the destructor, once the
 * world is gone.
 */
#include "support/scene_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/storage/storage.h"

namespace aj::test {

namespace {
// Tests never open a real window or sound device, whatever the developer's session offers.
const bool kQuietDevices = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The value itself is not needed; it gives the lambda a variable to initialise, so the
    // settings are made during static initialisation.
    return true;
}();
}  // namespace

std::filesystem::path fixturesDir() { return AJ_TEST_FIXTURES_DIR; }
std::filesystem::path buildAssetsDir() { return AJ_TEST_ASSETS_DIR; }

std::filesystem::path generatedClip(const std::string& name) {
    const auto dir = buildAssetsDir() / "audio";
    const auto flac = dir / (name + ".flac");
    return std::filesystem::exists(flac) ? flac : dir / (name + ".ogg");
}

SceneHarness::SceneHarness(HarnessDef def) : registry_(std::make_unique<Registry>()) {
    registerLayerTypes(*registry_);
    if (def.extraTypes) def.extraTypes(*registry_);
    WorldDef wd;
    wd.assetsDir = def.assetsDir.empty() ? buildAssetsDir() : def.assetsDir;
    wd.seed = def.seed;
    wd.wallClockStart = def.wallClockStart;
    world_ = std::make_unique<World>(*registry_, wd);
    useLayerScenes(world_->scenes());
    if (def.dataDir.empty()) {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for harnesses within one program.
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("aj-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        ownsDataDir_ = true;
    } else {
        dataDir_ = def.dataDir;
    }
    // Storage is opened before setUp runs, so setup code can already use the data folder.
    world_->system<Storage>().open(dataDir_);
    if (def.setUp) def.setUp(*world_);
    log().setEcho(false);
    // Comes last, so lines from an earlier harness or from this construction are not held against
    // the test.
    log().clearLines();
}

SceneHarness::~SceneHarness() {
    // The world goes first: lines it logs while being torn down are still checked, and nothing of
    // it is using the data folder when that is removed.
    world_.reset();
    for (const std::string& line : log().lines()) {
        if (line.find("unknown name") == std::string::npos && line.find("unknown method") == std::string::npos &&
            line.find("missing role") == std::string::npos)
            continue;
        const bool expected = std::any_of(expectedLog_.begin(), expectedLog_.end(),
                                          [&](const std::string& f) { return line.find(f) != std::string::npos; });
        if (!expected) ADD_FAILURE() << "unexpected log line: " << line;
    }
    if (ownsDataDir_) {
        // The overload with an error code does not throw, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void SceneHarness::load(const std::string& scene) {
    auto err = world_->loadSceneNow(scene);
    // A fatal assertion leaves only this function. The calling test is marked as failed but
    // carries on.
    ASSERT_FALSE(err.has_value()) << *err;
}

void SceneHarness::loadFixture(const std::string& file) {
    auto err = world_->loadFileNow(fixturesDir() / file, file);
    ASSERT_FALSE(err.has_value()) << *err;
}

void SceneHarness::frames(int n) {
    for (int i = 0; i < n; ++i) world_->step(1.0f / 60.0f);
}

// Rounds to the nearest frame, so 2.25 s is 135 frames and less than half a frame is none.
void SceneHarness::run(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }

Vec2 SceneHarness::toScreen(Vec2 w) {
    const Vec2 size = world_->pointer().screenSize();
    if (Camera* cam = Camera::main(*world_)) return cam->worldToScreen(w, size);
    // No camera: the default view centred on the origin.
    const float k = 2 * 7.68f / size.y;
    // k is world units per pixel. At a height of 768 it is 0.02, so the point (1, 1) lies 50
    // pixels right of the centre and 50 above it; y is subtracted because screen y grows
    // downwards.
    return {size.x / 2 + w.x / k, size.y / 2 - w.y / k};
}

void SceneHarness::press(Vec2 w) {
    last_ = w;
    world_->pointer().press(toScreen(w));
    frame();
}

void SceneHarness::moveTo(Vec2 w) {
    last_ = w;
    world_->pointer().move(toScreen(w));
    frame();
}

void SceneHarness::release(Vec2 w) {
    last_ = w;
    world_->pointer().release(toScreen(w));
    frame();
}

void SceneHarness::release() { release(last_); }

void SceneHarness::dragTo(Vec2 w, double seconds) {
    // Copied because moveTo overwrites last_ at every step. The default 0.25 s gives 15 even
    // steps, and zero seconds still gives one.
    const Vec2 from = last_;
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 1; i <= steps; ++i) moveTo(from + (w - from) * (static_cast<float>(i) / static_cast<float>(steps)));
}

void SceneHarness::tap(Vec2 w) {
    press(w);
    release(w);
}

Vec2 SceneHarness::positionOf(const std::string& name) { return get(name).position().xy(); }

// Several roots may share the first name, so each is tried until one holds the rest of the path.
// Failing that, the whole text is taken as an object's name and the first match visited wins.
GameObject* SceneHarness::find(const std::string& pathOrName) {
    const size_t slash = pathOrName.find('/');
    if (slash != std::string::npos) {
        const std::string head = pathOrName.substr(0, slash);
        for (GameObject* r : world_->roots())
            if (r->name() == head)
                if (GameObject* o = r->findPath(pathOrName.substr(slash + 1))) return o;
    }
    GameObject* found = nullptr;
    world_->forEachObject([&](GameObject& o) {
        if (!found && o.name() == pathOrName) found = &o;
    });
    return found;
}

GameObject& SceneHarness::get(const std::string& pathOrName) {
    GameObject* o = find(pathOrName);
    if (!o) {
        ADD_FAILURE() << "no object '" << pathOrName << "' in the scene";
        static GameObject* none = nullptr;
        // Keep going with a throw-away object so the test reports instead of crashing.
        none = &world_->create("missing:" + pathOrName);
        return *none;
    }
    return *o;
}

}  // namespace aj::test
