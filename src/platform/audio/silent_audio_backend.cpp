/*
 * Stands in for a sound device by timing voices against the unscaled clock, so callers still see
 * clips start and end. The clock is held by reference and must outlive the back end.
 */
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/core/time.h"

namespace aj {

namespace {

class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(const Time& clock) : clock_(clock) {}

    void play(uint64_t voice, const PlayRequest& r) override {
        // One music voice at a time: new music drops the old, and it repeats even without the loop
        // flag.
        if (r.music) std::erase_if(voices_, [](const auto& v) { return v.second.music; });
        voices_[voice] = Voice{clock_.unscaledTime, r.length, r.loop || r.music, r.music};
    }
    void stop(uint64_t voice) override { voices_.erase(voice); }
    void setVolume(uint64_t, float) override {}
    bool isPlaying(uint64_t voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        // A 2 second clip started at 10.0 plays at 11.9 and has ended at 12.0.
        return it->second.loop || clock_.unscaledTime - it->second.startedAt < it->second.length;
    }
    bool audible() const override { return false; }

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

std::unique_ptr<AudioBackend> makeSilentAudioBackend(const Time& clock) {
    return std::make_unique<SilentAudioBackend>(clock);
}

}  // namespace aj
