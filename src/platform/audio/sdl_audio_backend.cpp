/*
 * Plays sound through SDL_mixer, whose channels and single music stream are global to the process.
 * The opening function brings up SDL audio, the decoders, the device and 16 channels in that
 * order, and only then builds the object, whose destructor takes them down. Effects get a free
 * mixer channel and music the one stream; both load through caches that live as long as the back
 * end. Two tables tie voices to channels and must agree before a voice may touch a channel.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/bounded_read.h"
#include "platform/core/log.h"

namespace aj {

namespace {

bool deviceOpen = false;  // SDL_mixer's state is global: one back end at a time

// Clamped, then rounded to the nearest of SDL_mixer's steps from 0 to 128: 0.7 gives 89.6 + 0.5,
// cut to 90.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class SdlAudioBackend final : public AudioBackend {
public:
    // Passing -1 only asks for the current channel count, so owners_ starts with one free slot per
    // channel.
    SdlAudioBackend() { owners_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0); }
    ~SdlAudioBackend() override {
        // Playback ends before the clips are freed, and they are freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [name, music] : musics_)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }

    void play(uint64_t voice, const PlayRequest& r) override {
        // The voice lets go of its old channel or the music first, even when the new clip then
        // fails to load.
        stop(voice);
        if (r.music) return playMusic(voice, r);
        Mix_Chunk* chunk = load(chunks_, r, [](const char* f) { return Mix_LoadWAV(f); });
        if (!chunk) return;
        int ch = Mix_GroupAvailable(-1);
        if (ch < 0) {  // every channel busy: add more rather than cut another source off
            const int n = static_cast<int>(owners_.size());
            Mix_AllocateChannels(n * 2);
            owners_.resize(static_cast<size_t>(n) * 2, 0);
            // The first added channel: with 16 busy, the mixer grows to 32 and channel 16 is used.
            ch = n;
        }
        Mix_Volume(ch, mixVolume(r.volume));  // before playing, so no first burst at the old level
        if (Mix_PlayChannel(ch, chunk, r.loop ? -1 : 0) < 0) {
            log().warning("audio: cannot play '" + r.clip + "': " + Mix_GetError());
            return;
        }
        owners_[static_cast<size_t>(ch)] = voice;
        channels_[voice] = ch;
    }

    void stop(uint64_t voice) override {
        if (voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
        }
        if (int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
        channels_.erase(voice);
    }

    void setVolume(uint64_t voice, float volume) override {
        if (voice == musicVoice_) Mix_VolumeMusic(mixVolume(volume));
        if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
    }

    bool isPlaying(uint64_t voice) const override {
        if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
        const int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    bool audible() const override { return true; }

private:
    void playMusic(uint64_t voice, const PlayRequest& r) {
        Mix_Music* music = load(musics_, r, [](const char* f) { return Mix_LoadMUS(f); });
        if (!music) return;
        Mix_VolumeMusic(mixVolume(r.volume));
        if (Mix_PlayMusic(music, -1) != 0) {  // replaces whatever music played
            log().warning("audio: cannot play '" + r.clip + "': " + Mix_GetError());
            return;
        }
        musicVoice_ = voice;
    }

    /// The voice's channel while no other voice has taken it over since.
    int channelOf(uint64_t voice) const {
        // A finished channel is handed out again without telling its former voice. Say voice 7
        // ended on channel 3 and voice 9 now plays there: owners_[3] is 9, so stop(7) gets -1 here
        // and leaves voice 9 alone.
        auto it = channels_.find(voice);
        if (it == channels_.end() || owners_[static_cast<size_t>(it->second)] != voice) return -1;
        return it->second;
    }

    /// Decoded once per clip; a clip SDL_mixer cannot read is logged once and stays silent.
    template <class T, class Loader>
    T* load(std::unordered_map<std::string, T*>& cache, const PlayRequest& r, Loader loader) {
        // The null entry goes in before loading, so a refused or undecodable clip is found as null
        // next time and not tried again.
        auto [it, fresh] = cache.try_emplace(r.clip, nullptr);
        if (fresh) {
            if (auto refusal = refuseToOpen(r.file, read_cap::kSound)) {
                log().warning("audio: " + *refusal);
                return nullptr;
            }
            it->second = loader(r.file.c_str());
            if (!it->second) log().warning("audio: cannot decode '" + loggable(r.clip) + "': " + Mix_GetError());
        }
        return it->second;
    }

    std::vector<uint64_t> owners_;                // voice per mixer channel, 0: none
    std::unordered_map<uint64_t, int> channels_;  // channel per voice
    // 0 means no music, as it means no voice in owners_, so a real voice must not be numbered 0.
    uint64_t musicVoice_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> musics_;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& error) {
    if (deviceOpen) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const int formats = Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    if ((formats & MIX_INIT_OGG) == 0) {
        error = std::string("no Ogg Vorbis support: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Without FLAC only the music is lost; speech and effects still play.
    if ((formats & MIX_INIT_FLAC) == 0)
        log().warning(std::string("audio: no FLAC support, music stays silent: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must precede the constructor, which sizes owners_ from this count.
    Mix_AllocateChannels(16);
    deviceOpen = true;
    return std::make_unique<SdlAudioBackend>();
}

// Leaves the clips loaded and deviceOpen set; closing remains the destructor's work.
void haltSdlAudio() {
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    SDL_PauseAudio(1);  // silence from here on, whatever the mixer holds
}

}  // namespace aj
