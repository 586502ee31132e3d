#pragma once
// What the shell tests share: a recording audio back end and the progress file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_manager.h"
#include "shell/progress/data.h"
#include "support/scene_harness.h"
#include "support/tap_ui.h"

namespace aj::test {

/// Keeps every play and stop; a voice plays for its clip's length on the world's real clock.
class RecordingAudio : public AudioBackend {
public:
    struct Play {
        uint64_t voice;
        std::string clip;
        bool music;
        double at;
        float volume;
    };
    explicit RecordingAudio(const Time& clock) : clock_(clock) {}

    void play(uint64_t voice, const PlayRequest& r) override {
        plays.push_back({voice, r.clip, r.music, clock_.unscaledTime, r.volume});
        current_[voice] = r.clip;
        volumes_[voice] = r.volume;
        until_[voice] = r.loop || r.music ? 1e18 : clock_.unscaledTime + r.length;
    }
    void stop(uint64_t voice) override {
        if (until_.erase(voice)) stops.push_back(voice);
    }
    void setVolume(uint64_t voice, float volume) override { volumes_[voice] = volume; }
    bool isPlaying(uint64_t voice) const override {
        auto it = until_.find(voice);
        return it != until_.end() && clock_.unscaledTime < it->second;
    }
    bool audible() const override { return false; }

    /// Clip names in the order they were started.
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (const auto& p : plays) out.push_back(p.clip);
        return out;
    }
    /// Some voice is playing `clip` right now.
    bool anyPlaying(const std::string& clip) const {
        for (const auto& [voice, name] : current_)
            if (name == clip && isPlaying(voice)) return true;
        return false;
    }

    /// The volume a voice playing `clip` has now; -1 when none plays it.
    float volumeOf(const std::string& clip) const {
        for (const auto& [voice, name] : current_)
            if (name == clip && isPlaying(voice)) return volumes_.at(voice);
        return -1;
    }

    std::vector<Play> plays;
    std::vector<uint64_t> stops;

private:
    const Time& clock_;
    std::map<uint64_t, double> until_;
    std::map<uint64_t, std::string> current_;
    std::map<uint64_t, float> volumes_;
};

inline RecordingAudio& recordAudio(World& w) {
    auto backend = std::make_unique<RecordingAudio>(w.time());
    RecordingAudio& ref = *backend;
    w.system<AudioSystem>().setBackend(std::move(backend));
    return ref;
}

#define AJ_REQUIRE_SHELL_CLIPS()                                                                   \
    for (const char* clipName : {"level_intro", "menu_hello", "fx_tap", "fx_punch", "music_main"}) \
        if (!std::filesystem::exists(::aj::test::generatedClip(clipName)))                         \
    GTEST_SKIP() << "clip " << clipName << " not generated"

inline std::filesystem::path prefsFile(const std::filesystem::path& dataDir) { return dataDir / "GamePrefs.dat"; }

inline void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A record of these flags, game 0 first (non-zero: unlocked).
inline Data record(const std::vector<int>& values) {
    Data d;
    for (int v : values) d.gameUnlocked.push_back(v != 0);
    return d;
}

/// A record with games 0..last unlocked.
inline Data unlockedThrough(int last) {
    Data d;
    for (int i = 0; i < kGameCount; ++i) d.gameUnlocked.push_back(i <= last);
    return d;
}

}  // namespace aj::test

namespace aj::test {

/// A data folder that outlives one harness (a restart of the app) and is removed at the end.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("aj-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path shellFixture(const std::string& name) { return fixturesDir() / "shell" / name; }

}  // namespace aj::test
