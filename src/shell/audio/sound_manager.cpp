#include "shell/audio/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "platform/ui/image.h"

namespace aj {

namespace {
constexpr const char* kSoundKey = "Sound";
}

void SoundManager::awake() {
    // Only an explicit 1 is on: a damaged or foreign value must not surprise with noise.
    isSoundActive = world().system<Storage>().settings().getInt(kSoundKey, 1) == 1;
    if (soundButton) soundButton->color = isSoundActive ? kWhite : disabledColor;
}

void SoundManager::PlaySound(int soundId) {
    if (!isSoundActive || !main) return;
    if (soundId < 0 || soundId >= static_cast<int>(sounds.size())) return;
    main->stop();
    main->clip = sounds[soundId];
    main->play();
}

void SoundManager::StopMainSfx() {
    if (!main) return;
    main->stop();
    main->clip = {};
}

void SoundManager::ChangeSound() {
    isSoundActive = !isSoundActive;
    world().system<Storage>().settings().setInt(kSoundKey, isSoundActive ? 1 : 0);
    if (soundButton) soundButton->color = isSoundActive ? kWhite : disabledColor;
}

float SoundManager::ClipLength(int soundId) const {
    if (soundId < 0 || soundId >= static_cast<int>(sounds.size())) return 0;
    return clipLength(world(), sounds[soundId]);
}

}  // namespace aj
