// Sound through Web Audio (tools/web/page/web_bridge.js plays it). Whether a voice plays is kept
// by the silent back end on the game clock, so the game runs the same before the browser lets
// sound start (at the first touch) as after.
#include "platform/audio/audio_backend.h"

extern "C" {
void aj_audio_play(double voice, const char* file, int loop, int music, double volume, double length);
void aj_audio_stop(double voice);
void aj_audio_volume(double voice, double volume);
}

namespace aj {

namespace {

class WebAudioBackend final : public AudioBackend {
public:
    explicit WebAudioBackend(const Time& clock) : timing_(makeSilentAudioBackend(clock)) {}

    void play(uint64_t voice, const PlayRequest& r) override {
        timing_->play(voice, r);
        aj_audio_play(static_cast<double>(voice), r.file.c_str(), r.loop || r.music, r.music, r.volume, r.length);
    }
    void stop(uint64_t voice) override {
        timing_->stop(voice);
        aj_audio_stop(static_cast<double>(voice));
    }
    void setVolume(uint64_t voice, float volume) override { aj_audio_volume(static_cast<double>(voice), volume); }
    bool isPlaying(uint64_t voice) const override { return timing_->isPlaying(voice); }
    bool audible() const override { return true; }

private:
    std::unique_ptr<AudioBackend> timing_;
};

}  // namespace

std::unique_ptr<AudioBackend> openWebAudioBackend(const Time& clock) { return std::make_unique<WebAudioBackend>(clock); }

}  // namespace aj
