#pragma once
// Plays one clip at a time; play() starts the current clip from its beginning and cuts off
// whatever the source played before.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;  ///< 0..1; changes are heard while playing
    bool playOnAwake = false;
    /// Plays on the music stream instead: one music at a time (a new one replaces it), looping.
    bool music = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("clip", &Self::clip)
            .field("loop", &Self::loop)
            .field("volume", &Self::volume)
            .field("playOnAwake", &Self::playOnAwake)
            .field("music", &Self::music);
    }

    void awake() override;
    void onDestroy() override;
    void play();
    void stop();
    bool isPlaying() const;
    /// Seconds since the current clip started (0 when not playing).
    float playbackTime() const;

private:
    double startedAt_ = 0;  // real time of play()
};

}  // namespace aj
