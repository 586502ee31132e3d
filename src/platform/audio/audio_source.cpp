#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace aj {

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
    startedAt_ = world().time().unscaledTime;
    world().system<AudioSystem>().play(*this);
}

void AudioSource::stop() {
    // findSystem: stopping a source that never played must not bring the system up at shutdown.
    if (auto* s = world().findSystem<AudioSystem>()) s->stop(*this);
}

bool AudioSource::isPlaying() const {
    auto* s = world().findSystem<AudioSystem>();
    return s && s->isPlaying(*this);
}

float AudioSource::playbackTime() const {
    return isPlaying() ? static_cast<float>(world().time().unscaledTime - startedAt_) : 0.0f;
}

}  // namespace aj
