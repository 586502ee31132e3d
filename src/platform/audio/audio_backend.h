#pragma once
// Where sound goes. A voice is one audio source: it plays one clip at a time, and a new play
// cuts off what it played before. Music voices share one stream, so one music plays at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace aj {

struct Time;

struct PlayRequest {
    std::string clip;            ///< clip name, the key of a back end's own cache
    std::filesystem::path file;  ///< the clip's .flac or .ogg file
    double length = 0;           ///< seconds, from the file's headers; always > 0
    bool loop = false;
    bool music = false;  ///< on the music stream; music always loops
    float volume = 1;    ///< 0..1
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(uint64_t voice, const PlayRequest& request) = 0;
    virtual void stop(uint64_t voice) = 0;
    virtual void setVolume(uint64_t voice, float volume) = 0;
    virtual bool isPlaying(uint64_t voice) const = 0;
    /// True when sound really reaches a device.
    virtual bool audible() const = 0;
};

/// Plays nothing and keeps time on `clock` (real time since launch): a voice plays for its
/// clip's length, or until stopped when it loops.
std::unique_ptr<AudioBackend> makeSilentAudioBackend(const Time& clock);

/// Opens the default audio device through SDL_mixer; null, with the reason in `error`, when
/// there is none.
std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& error);
/// Stops every sound of the open device at once (nothing when none is open); the device stays
/// open, for a process about to exit to let it go with it.
void haltSdlAudio();

}  // namespace aj
