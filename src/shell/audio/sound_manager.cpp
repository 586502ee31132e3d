/*
 * Plays clips by index on one shared source, gated by a flag that awake() reads from the settings
 * and ChangeSound() flips and stores. Both set the flag before they repaint the switch picture
 * from it.
 */
#include "shell/audio/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/audio/setting_switch.h"
#include "shell/audio/volume_steps.h"

namespace aj {

namespace {
constexpr const char* kSoundKey = "Sound";
}

void SoundManager::awake() {
    isSoundActive = readSwitch(world(), kSoundKey);
    // Applies the music step as well as the effects step.
    applyStoredVolumes(world());
    tintSwitch(world(), soundButton, isSoundActive, disabledColor);
}

void SoundManager::PlaySound(int soundId) {
    if (!isSoundActive || !main) return;
    // With 3 sounds, 0 to 2 pass; the size is cast to int so that the comparison is signed.
    if (soundId < 0 || soundId >= static_cast<int>(sounds.size())) return;
    main->stop();
    main->clip = sounds[soundId];
    main->play();
}

void SoundManager::StopMainSfx() {
    if (!main) return;
    main->stop();
    // The source keeps no clip until the next PlaySound() that gets through.
    main->clip = {};
}

void SoundManager::ChangeSound() {
    isSoundActive = !isSoundActive;
    storeSwitch(world(), kSoundKey, isSoundActive);
    tintSwitch(world(), soundButton, isSoundActive, disabledColor);
}

float SoundManager::ClipLength(int soundId) const {
    if (soundId < 0 || soundId >= static_cast<int>(sounds.size())) return 0;
    return clipLength(world(), sounds[soundId]);
}

}  // namespace aj
