#include "shell/flow/main_scene_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "shell/audio/music_manager.h"
#include "shell/audio/sound_manager.h"

namespace aj {

void MainSceneManager::start() {
    if (SoundManager* sound = gameObject().get<SoundManager>()) sound->PlaySound(0);
    GameObject* music = world().find("Music");
    mm = music ? music->get<MusicManager>() : nullptr;
    if (!mm) {
        log().warning("menu: no \"Music\" object with a MusicManager");
        return;
    }
    musicObject_ = music->id();
    mm->musicButton = musicButton ? musicButton->get<Image>() : nullptr;
    // The player tinted the switch of the menu it was created in; this one is new.
    mm->TintButton();
}

void MainSceneManager::onDestroy() {
    // The player outlives this menu; it must not keep a picture that goes with it.
    GameObject* music = world().resolve(musicObject_);
    MusicManager* player = music ? music->get<MusicManager>() : nullptr;
    if (player && musicButton && player->musicButton == musicButton->get<Image>()) player->musicButton = nullptr;
}

void MainSceneManager::GoToLevelScene() { startRoutine(Delay()); }

void MainSceneManager::ChangeMusic() {
    if (mm) mm->ChangeSound();
}

Routine MainSceneManager::Delay() {
    if (loading) loading->setActive(true);
    co_await wait(kLoadDelaySeconds);
    world().loadScene("Level");
}

}  // namespace aj
