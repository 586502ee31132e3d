#include "shell/audio/music_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "platform/ui/image.h"

namespace aj {

namespace {
constexpr const char* kMusicKey = "Music";
}

void MusicManager::awake() {
    // A second copy arriving with a reloaded menu is already on its way out; starting its music
    // would restart the track the surviving copy is playing.
    if (gameObject().isDestroyed()) return;
    isMusicActive = world().system<Storage>().settings().getInt(kMusicKey, 1) == 1;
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
    Settings& settings = world().system<Storage>().settings();
    if (isMusicActive) {
        StopSound();
        isMusicActive = false;
        settings.setInt(kMusicKey, 0);
        TintButton();
    } else {
        isMusicActive = true;
        settings.setInt(kMusicKey, 1);
        TintButton();
        PlaySound(0);
    }
}

void MusicManager::TintButton() {
    if (musicButton) musicButton->color = isMusicActive ? kWhite : disabledColor;
}

}  // namespace aj
