#include "platform/audio/audio_source.h"

#include "platform/core/world.h"

namespace aj {

// Silent stand-in until the audio back end arrives: keeps time only.
void AudioSource::awake() {
    if (playOnAwake) play();
}
void AudioSource::onDestroy() { stop(); }
void AudioSource::play() { startedAt_ = clip.empty() ? -1 : world().time().unscaledTime; }
void AudioSource::stop() { startedAt_ = -1; }
bool AudioSource::isPlaying() const {
    if (startedAt_ < 0) return false;
    return loop || playbackTime() < clipLength(world(), clip);
}
float AudioSource::playbackTime() const {
    return startedAt_ < 0 ? 0.0f : static_cast<float>(world().time().unscaledTime - startedAt_);
}

float clipLength(World&, const AudioClipRef&) { return 0; }

}  // namespace aj
