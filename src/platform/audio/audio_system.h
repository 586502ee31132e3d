#pragma once
// Owns the audio back end (silent until a device is opened) and the clip cache; audio sources
// play through it.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/system.h"

namespace aj {

class AudioSource;

class AudioSystem final : public System {
public:
    explicit AudioSystem(World& w);
    ~AudioSystem() override;
    int order() const override { return 200; }  // after tweens, so a faded volume is heard this frame
    void afterUpdate(World&) override;
    void onObjectDestroyed(GameObject& o) override;

    /// Replaces the back end; what played stops.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// Scales every source's volume (0 mutes); lengths and timing stay as they are.
    void setMasterVolume(float v) { master_ = v; }
    float masterVolume() const { return master_; }
    /// Scales the music sources, or every other source; heard at once on what plays.
    void setMusicVolume(float v) { music_ = v; }
    void setEffectsVolume(float v) { effects_ = v; }
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }

    /// Seconds, read from the file once; 0 (and one log line) for a missing or broken clip.
    float length(const AudioClipRef& clip);
    /// The clip's <name>.flac when there is one, else its <name>.ogg; looked up once per clip.
    const std::filesystem::path& fileOf(const AudioClipRef& clip);

    void play(AudioSource& s);
    void stop(AudioSource& s);
    bool isPlaying(const AudioSource& s) const;

private:
    struct Voice {
        AudioSource* source;
        float sentVolume;
    };
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    struct ClipFile {
        std::filesystem::path file;
        float seconds = 0;  ///< 0: missing or unreadable, stays silent
    };
    std::unordered_map<std::string, ClipFile> clips_;
    std::unordered_map<uint64_t, Voice> voices_;  // by source uid, while started
    float master_ = 1;
    float music_ = 1;
    float effects_ = 1;
    float volumeOf(const AudioSource& s) const;
    const ClipFile& clipFile(const AudioClipRef& clip);
};

}  // namespace aj
