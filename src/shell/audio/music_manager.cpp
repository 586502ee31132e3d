#include "shell/audio/music_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/audio/setting_switch.h"
#include "shell/audio/volume_steps.h"

namespace aj {

namespace {
constexpr const char* kMusicKey = "Music";
}

void MusicManager::awake() {
    // A second copy arriving with a reloaded menu is already on its way out; starting its music
    // would restart the track the surviving copy is playing.
    if (gameObject().isDestroyed()) return;
    isMusicActive = readSwitch(world(), kMusicKey);
    applyStoredVolumes(world());
    TintButton();
    if (isMusicActive) PlaySound(0);
}

void MusicManager::PlaySound(int soundId) {
    if (!isMusicActive) return;
    AudioSource* source = gameObject().get<AudioSource>();
    if (!source || soundId < 0 || soundId >= static_cast<int>(musics.size())) return;
    source->stop();
    source->clip = musics[static_cast<size_t>(soundId)];
    source->play();
}

void MusicManager::StopSound() {
    if (AudioSource* source = gameObject().get<AudioSource>()) source->stop();
}

void MusicManager::ChangeSound() {
    if (isMusicActive) StopSound();
    isMusicActive = !isMusicActive;
    storeSwitch(world(), kMusicKey, isMusicActive);
    TintButton();
    if (isMusicActive) PlaySound(0);  // from the beginning of the track
}

void MusicManager::TintButton() { tintSwitch(world(), musicButton, isMusicActive, disabledColor); }

}  // namespace aj
