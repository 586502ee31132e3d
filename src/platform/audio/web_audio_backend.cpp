// Sound through Web Audio (tools/web/page/web_bridge.js plays it). Whether a voice plays is kept
// on the game clock, as the silent back end keeps it, so the game runs the same before the
// browser lets sound start (at the first touch) as after.
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/core/time.h"

extern "C" {
void aj_audio_play(double voice, const char* file, int loop, int music, double volume, double length);
void aj_audio_stop(double voice);
void aj_audio_volume(double voice, double volume);
}

namespace aj {

namespace {

class WebAudioBackend final : public AudioBackend {
public:
    explicit WebAudioBackend(const Time& clock) : clock_(clock) {}

    void play(uint64_t voice, const PlayRequest& r) override {
        if (r.music) std::erase_if(voices_, [](const auto& v) { return v.second.music; });
        voices_[voice] = Voice{clock_.unscaledTime, r.length, r.loop || r.music, r.music};
        aj_audio_play(static_cast<double>(voice), r.file.c_str(), r.loop || r.music, r.music, r.volume, r.length);
    }
    void stop(uint64_t voice) override {
        voices_.erase(voice);
        aj_audio_stop(static_cast<double>(voice));
    }
    void setVolume(uint64_t voice, float volume) override { aj_audio_volume(static_cast<double>(voice), volume); }
    bool isPlaying(uint64_t voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        return it->second.loop || clock_.unscaledTime - it->second.startedAt < it->second.length;
    }
    bool audible() const override { return true; }

private:
    struct Voice {
        double startedAt;
        double length;
        bool loop;
        bool music;
    };
    const Time& clock_;
    std::unordered_map<uint64_t, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> openWebAudioBackend(const Time& clock) { return std::make_unique<WebAudioBackend>(clock); }

}  // namespace aj
