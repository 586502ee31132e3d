#pragma once
// Loads a real scene headless with a fixed seed, steps simulated time at 60 Hz, and plays the
// pointer at world points or over named objects, as a child's finger would.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace aj::test {

struct HarnessDef {
    uint64_t seed = 7;
    double wallClockStart = 0;                  ///< 0: the system clock
    std::filesystem::path assetsDir;            ///< empty: the build's assets folder
    std::filesystem::path dataDir;              ///< empty: a fresh temporary folder, removed afterwards
    std::function<void(Registry&)> extraTypes;  ///< test-only component types
    std::function<void(World&)> setUp;          ///< readies the new world before any scene loads
};

/// The component types a harness knows: those of the layer under test and the ones below. Each
/// test program links one definition (support/types_<layer>.cpp).
void registerLayerTypes(Registry& r);
/// The scene list a harness of this layer plays: the build's, with stand-ins for the scenes that
/// name types above the layer (support/stand_ins.h). Defined beside registerLayerTypes.
void useLayerScenes(SceneList& scenes);

/// Folder of the small scene files the tests use.
std::filesystem::path fixturesDir();
/// The build's assets folder (scenes, sprites, audio).
std::filesystem::path buildAssetsDir();
/// The build's file of a generated clip: <name>.flac (music) when there is one, else <name>.ogg.
std::filesystem::path generatedClip(const std::string& name);

class SceneHarness {
public:
    explicit SceneHarness(HarnessDef def = {});
    ~SceneHarness();

    World& world() { return *world_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Loads a scene of the scene list; fails the test on an error.
    void load(const std::string& scene);
    /// Loads a fixture file (relative to fixturesDir()) as a scene named after it.
    void loadFixture(const std::string& file);

    /// Steps whole 60 Hz frames covering `seconds`.
    void run(double seconds);
    void frames(int n);
    void frame() { frames(1); }

    // --- pointer, in world coordinates through the main camera; each call takes one frame
    void press(Vec2 world);
    void moveTo(Vec2 world);
    void release(Vec2 world);
    void release();
    /// Moves the pointer to `world` in steps over `seconds`, one frame per step.
    void dragTo(Vec2 world, double seconds = 0.25);
    /// Press, then release at the same point in the next frame.
    void tap(Vec2 world);
    Vec2 positionOf(const std::string& name);
    void pressOn(const std::string& name) { press(positionOf(name)); }
    void tapOn(const std::string& name) { tap(positionOf(name)); }

    /// Object by path from a root ("Level/Stations/3") or, failing that, by name anywhere;
    /// fails the test when there is none.
    GameObject& get(const std::string& pathOrName);
    GameObject* find(const std::string& pathOrName);

    bool logContains(const std::string& fragment) const { return log().contains(fragment); }
    /// A log line with "unknown name", "unknown method" or "missing role" (a scene names
    /// something that does not exist, or lacks a part a controller needs) fails the test when the
    /// harness goes, unless it holds a fragment expected here.
    void expectLog(std::string fragment) { expectedLog_.push_back(std::move(fragment)); }

private:
    Vec2 toScreen(Vec2 world);
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<World> world_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    Vec2 last_{};
    std::vector<std::string> expectedLog_;
};

}  // namespace aj::test
