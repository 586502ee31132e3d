#pragma once
// Plays one clip at a time; play() starts the current clip from its beginning.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("clip", &Self::clip).field("loop", &Self::loop).field("volume", &Self::volume)
            .field("playOnAwake", &Self::playOnAwake);
    }

    void awake() override;
    void onDestroy() override;
    void play();
    void stop();
    bool isPlaying() const;
    /// Seconds since the current clip started (0 when stopped).
    float playbackTime() const;

private:
    double startedAt_ = -1;  // unscaled time of play(); -1 when stopped
};

}  // namespace aj
