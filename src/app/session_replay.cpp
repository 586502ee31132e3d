#include "app/session_replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/game_types.h"
#include "app/session_tape.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string hex(uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

/// A folder only this replay uses, removed when it ends.
struct OwnFolder {
    std::filesystem::path path;
    OwnFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "airport-journey-replay-XXXXXX").string();
        if (::mkdtemp(t.data())) path = t;
    }
    ~OwnFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

std::string ReplayOutcome::summary() const {
    std::string s = std::to_string(frames) + " frames replayed, ";
    if (firstDifference)
        s += "the world first differs from the record at frame " + std::to_string(*firstDifference) + " (in '" +
             differenceScene + "'), after " + std::to_string(digestsEqual) + " equal digests";
    else s += "all " + std::to_string(digestsEqual) + " digests equal";
    if (!finalProgressEqual) s += "; the progress it ends with differs from the recorded";
    return s;
}

ReplayOutcome replayRecord(const Record& r, const std::filesystem::path& assets, const std::filesystem::path& dataDir) {
    for (const RecordedFile& f : r.start.files) std::ofstream(dataDir / f.name, std::ios::binary) << f.bytes;
    Registry registry;
    registerGameTypes(registry);
    WorldDef def;
    def.assetsDir = assets;
    def.seed = r.start.seed;
    ReplayOutcome out;
    {
        World world(registry, def);
        world.system<Storage>().open(dataDir);
        if (r.start.tapToCarry) setTapToCarryForRun(world);
        world.pointer().setScreenSize({static_cast<float>(r.start.width), static_cast<float>(r.start.height)});
        if (auto err = world.loadSceneNow(r.start.scene)) log().error(*err);
        auto check = [&](uint64_t recorded) {
            if (worldDigest(world) == recorded) return ++out.digestsEqual, void();
            if (out.firstDifference) return;
            out.firstDifference = world.time().frame;
            out.differenceScene = world.currentScene();
            log().info("replay: digest at frame " + std::to_string(world.time().frame) + " is " +
                       hex(worldDigest(world)) + ", the record says " + hex(recorded));
        };
        size_t next = 0;
        for (long long frame = 0;; ++frame) {
            for (; next < r.events.size() && r.events[next].frame == frame; ++next) {
                const RecordEvent& e = r.events[next];
                if (e.kind == RecordEvent::Kind::Digest) check(e.digest);
                else feedEvent(world, e);
            }
            if (frame == r.endFrame) break;
            world.step(kFrame);
        }
        check(r.endDigest);
        out.frames = world.time().frame;
        world.shutdown();
    }
    for (const RecordedFile& f : r.finalFiles) {
        std::ifstream in(dataDir / f.name, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (now != f.bytes) out.finalProgressEqual = false;
    }
    return out;
}

int runReplay(const std::string& file, const std::filesystem::path& assets) {
    std::string why;
    const auto record = readRecord(file, why);
    if (!record) {
        std::fprintf(stderr, "airport-journey: cannot replay %s: it %s\n", file.c_str(), why.c_str());
        return 2;
    }
    OwnFolder folder;
    if (folder.path.empty()) {
        std::fprintf(stderr, "airport-journey: cannot replay %s: no folder of its own to play in\n", file.c_str());
        return 2;
    }
    const ReplayOutcome out = replayRecord(*record, assets, folder.path);
    std::printf("replay: %s\n", out.summary().c_str());
    return out.equal() ? 0 : 1;
}

}  // namespace aj
