/*
 * Keeps a voice record for each started source, keyed by uid, and passes play, stop and volume
 * changes to the current back end. Starting a source takes its file and length from the clip cache
 * and records the volume that was sent. After each update, finished voices are dropped and changed
 * volumes are sent again. The records hold plain source pointers, so a voice must go before its
 * source is freed.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/flac_length.h"
#include "platform/audio/ogg_length.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aj {

AudioSystem::AudioSystem(World& w) : world_(w), backend_(makeSilentAudioBackend(w.time())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Started voices are not handed over: the records go with the old back end, and nothing
    // restarts on the new one.
    voices_.clear();
    backend_ = std::move(backend);
}

const AudioSystem::ClipFile& AudioSystem::clipFile(const AudioClipRef& clip) {
    // A failed read keeps its entry too, with 0 seconds, so a broken clip is neither opened nor
    // logged again.
    auto [it, fresh] = clips_.try_emplace(clip.name);
    if (!fresh) return it->second;
    ClipFile& c = it->second;
    const auto dir = world_.def().assetsDir / "audio";
    std::error_code ignored;
    const bool flac = std::filesystem::exists(dir / (clip.name + ".flac"), ignored);
    c.file = dir / (clip.name + (flac ? ".flac" : ".ogg"));
    std::string error;
    if (auto seconds = flac ? readFlacLength(c.file, error) : readOggLength(c.file, error))
        c.seconds = static_cast<float>(*seconds);
    else log().warning("audio: clip '" + clip.name + "' stays silent (" + c.file.string() + ": " + error + ")");
    return c;
}

const std::filesystem::path& AudioSystem::fileOf(const AudioClipRef& clip) { return clipFile(clip).file; }

float AudioSystem::length(const AudioClipRef& clip) { return clip.empty() ? 0 : clipFile(clip).seconds; }

// For example, a music source at 0.5 with master 0.8 and music 0.5 is sent as 0.2.
float AudioSystem::volumeOf(const AudioSource& s) const { return s.volume * master_ * (s.music ? music_ : effects_); }

void AudioSystem::play(AudioSource& s) {
    // Stopping comes first, so a source whose clip is now empty or unreadable still falls silent.
    stop(s);
    if (s.clip.empty()) return;
    const ClipFile& clip = clipFile(s.clip);
    if (clip.seconds <= 0) return;
    const float volume = volumeOf(s);
    backend_->play(s.uid(), PlayRequest{s.clip.name, clip.file, clip.seconds, s.loop, s.music, volume});
    voices_[s.uid()] = Voice{&s, volume};
}

void AudioSystem::stop(AudioSource& s) {
    if (voices_.erase(s.uid())) backend_->stop(s.uid());
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
    return voices_.count(s.uid()) && backend_->isPlaying(s.uid());
}

void AudioSystem::afterUpdate(World&) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const uint64_t id = it->first;
        Voice& v = it->second;
        if (!backend_->isPlaying(id)) {
            backend_->stop(id);  // lets the back end forget the voice
            it = voices_.erase(it);
            continue;
        }
        // An exact compare is enough, since unchanged factors give the same product again.
        if (const float volume = volumeOf(*v.source); volume != v.sentVolume) {
            backend_->setVolume(id, volume);
            v.sentVolume = volume;
        }
        ++it;
    }
}

void AudioSystem::onObjectDestroyed(GameObject& o) {
    // Sources never woken get no onDestroy; forget them here so no voice outlives its source.
    std::erase_if(voices_, [&](const auto& entry) {
        if (&entry.second.source->gameObject() != &o) return false;
        backend_->stop(entry.first);
        return true;
    });
}

float clipLength(World& w, const AudioClipRef& clip) { return w.system<AudioSystem>().length(clip); }

}  // namespace aj
