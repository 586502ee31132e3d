/*
 * Plays a record back into a fresh world and judges whether it comes out the same. runReplay()
 * reads the record, makes a temporary folder, a world and its ReplayFeed, then hands over to
 * runWindowed() or alternates beforeStep(), world.step() and afterStep() itself. beforeStep()
 * feeds the events stamped with the present frame and afterStep() compares digests, each walking
 * the same event list with its own index. report() has to follow the shutdown, and its result is
 * the exit code.
 */
#include "app/session_replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/frame_steps.h"
#include "app/game_types.h"
#include "app/session_tape.h"
#include "app/windowed_mode.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "shell/settings/short_rounds.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {

std::string hex(uint64_t v) {
    // Sixteen digits and the terminator. Leading zeros are kept, so 1 reads 0000000000000001 and
    // two digests line up in the log.
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

/// A folder only this replay uses.
std::filesystem::path ownFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "airport-journey-replay-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in t, so t is the real path afterwards. On
    // failure the empty path tells runReplay() to give up.
    return ::mkdtemp(t.data()) ? std::filesystem::path(t) : std::filesystem::path();
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string ReplayOutcome::summary() const {
    std::string s = std::to_string(frames) + " frames replayed to '" + endScene + "', ";
    if (firstDifference)
        s += "the world first differs from the record at frame " + std::to_string(*firstDifference) + " (in '" +
             differenceScene + "'), after " + std::to_string(digestsEqual) + " equal digests";
    else s += "all " + std::to_string(digestsEqual) + " digests equal";
    // A run stopped early says only that: its progress was never due to match the recorded end.
    if (cutShort) s += "; it was stopped before the record's end";
    else if (!finalProgressEqual) s += "; the progress it ends with differs from the recorded";
    return s;
}

ReplayFeed::~ReplayFeed() {
    std::error_code ec;
    // report() clears dataDir_ once it has removed the folder, so this acts only when report() was
    // not reached. The error code keeps a failed removal from throwing out of the destructor.
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void ReplayFeed::begin(Record record, std::filesystem::path dataDir) {
    record_ = std::move(record);
    dataDir_ = std::move(dataDir);
    // The files have to be in the folder before Storage opens it, as the session starts from them.
    for (const RecordedFile& f : record_.start.files) std::ofstream(dataDir_ / f.name, std::ios::binary) << f.bytes;
    world_.system<Storage>().open(dataDir_);
    if (record_.start.tapToCarry) setTapToCarryForRun(world_);
    if (record_.start.shortRounds) kShortRounds.setForRun(world_);
    world_.pointer().setScreenSize({static_cast<float>(record_.start.width), static_cast<float>(record_.start.height)});
}

Vec2 ReplayFeed::firstScreen() const {
    Vec2 s{static_cast<float>(record_.start.width), static_cast<float>(record_.start.height)};
    for (const RecordEvent& e : record_.events) {
        // Relies on events being in frame order. The last screen event of frame 0 wins: a start of
        // 800 by 600 with a change to 1024 by 768 at frame 0 gives 1024 by 768, while the same
        // change at frame 1 is left for beforeStep().
        if (e.frame > 0) break;
        if (e.kind == RecordEvent::Kind::Screen) s = {static_cast<float>(e.x), static_cast<float>(e.y)};
    }
    return s;
}

void ReplayFeed::check(uint64_t recorded) {
    const uint64_t now = worldDigest(world_);
    if (now == recorded) return ++out_.digestsEqual, void();
    // Only the first difference is kept and logged, so a world that has drifted does not add a
    // line at each later digest.
    if (out_.firstDifference) return;
    out_.firstDifference = world_.time().frame;
    out_.differenceScene = world_.currentScene();
    log().info("replay: the digest at frame " + std::to_string(world_.time().frame) + " is " + hex(now) +
               ", the record's " + hex(recorded));
}

bool ReplayFeed::beforeStep() {
    const long long frame = world_.time().frame;
    // An event goes in when the frame counter equals its stamp, before the next step: one stamped
    // 5 is fed between frames 5 and 6. This needs a call at each frame, since an event whose frame
    // has passed would hold up those behind it. Digests are stepped over here and left to
    // afterStep().
    for (; nextFed_ < record_.events.size() && record_.events[nextFed_].frame == frame; ++nextFed_)
        if (record_.events[nextFed_].kind != RecordEvent::Kind::Digest) feedEvent(world_, record_.events[nextFed_]);
    // The end frame's own events are fed before this turns false: with an end at 3, it is true at
    // 0, 1 and 2.
    return frame < record_.endFrame;
}

// The recorder digests right after the step too: drawing a frame may lay the interface out anew.
void ReplayFeed::afterStep() {
    const long long frame = world_.time().frame;
    for (; nextChecked_ < record_.events.size() && record_.events[nextChecked_].frame <= frame; ++nextChecked_)
        if (record_.events[nextChecked_].kind == RecordEvent::Kind::Digest) check(record_.events[nextChecked_].digest);
    // endChecked_ keeps the end digest from being counted twice at the same frame, and tells
    // report() whether the end was reached.
    if (frame == record_.endFrame && !endChecked_) {
        check(record_.endDigest);
        endChecked_ = true;
    }
    out_.frames = frame;
    out_.endScene = world_.currentScene();
}

int ReplayFeed::report() {
    out_.cutShort = !endChecked_;  // the window was closed first
    for (const RecordedFile& f : record_.finalFiles)
        if (contents(dataDir_ / f.name) != f.bytes) out_.finalProgressEqual = false;
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    dataDir_.clear();
    std::printf("replay: %s\n", out_.summary().c_str());
    return out_.equal() ? 0 : 1;
}

int runReplay(const Options& o, const std::filesystem::path& assets) {
    std::string why;
    auto record = readRecord(o.replay, why);
    if (!record) {
        std::fprintf(stderr, "airport-journey: cannot replay %s: it %s\n", o.replay.c_str(), why.c_str());
        return 2;
    }
    const auto folder = ownFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "airport-journey: cannot replay %s: no folder of its own to play in\n", o.replay.c_str());
        return 2;
    }
    Registry registry;
    registerGameTypes(registry);
    WorldDef def;
    def.assetsDir = assets;
    def.seed = record->start.seed;
    if (record->start.wallClockMs > 0) def.wallClockStart = static_cast<double>(record->start.wallClockMs) / 1000.0;
    World world(registry, def);
    ReplayFeed& feed = world.system<ReplayFeed>();
    // Copied out first, because the next line moves the record away.
    const std::string scene = record->start.scene;
    feed.begin(std::move(*record), folder);
    if (!o.headless) {
        Options windowed = o;
        const Vec2 screen = feed.firstScreen();
        windowed.width = static_cast<int>(screen.x), windowed.height = static_cast<int>(screen.y);
        return runWindowed(world, windowed, [&] { return world.loadSceneNow(scene); });
    }
    if (auto err = world.loadSceneNow(scene)) log().error(*err);
    feed.afterStep();  // a record of no frames ends here
    while (feed.beforeStep()) {
        world.step(FrameSteps::kFrame);
        feed.afterStep();
    }
    world.shutdown();
    return feed.report();
}

}  // namespace aj
