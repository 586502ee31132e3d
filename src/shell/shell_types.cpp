/*
 * Ties the shell's component classes to text names in one registry, the kind of name a scene file
 * gives in a component's "type" field, so that scene data can ask for a class without C++ code
 * naming it.
 */
#include "shell/shell_types.h"

#include "platform/core/registry.h"
#include "shell/ambient/camera_follower.h"
#include "shell/ambient/cloud_manager.h"
#include "shell/ambient/eye_blink.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/music_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/corner/adult_gate.h"
#include "shell/corner/data_folder_notice.h"
#include "shell/corner/full_screen_switch.h"
#include "shell/corner/grown_ups_corner.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/id.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/locked.h"
#include "shell/flow/main_scene_manager.h"
#include "shell/flow/map_swipe.h"
#include "shell/flow/scene_manager.h"
#include "shell/flow/shining_place.h"
#include "shell/flow/singleton.h"
#include "shell/flow/splash.h"
#include "shell/progress/data_manager.h"

namespace aj {

// The names are plain strings, here spelled like their classes. Renaming a class does not change
// its string; changing a string cuts off scene data that still uses the old one.
void registerShellTypes(Registry& r) {
    r.add<ID>("ID");
    r.add<Splash>("Splash");
    r.add<MainSceneManager>("MainSceneManager");
    r.add<LevelManager>("LevelManager");
    r.add<CameraMovementController>("CameraMovementController");
    r.add<MapSwipe>("MapSwipe");
    // startJourneyAgain looks for this component on the object named "Checker" and clears its
    // played flags.
    r.add<LevelChecker>("LevelChecker");
    r.add<Locked>("Locked");
    r.add<ShiningPlace>("ShiningPlace");
    r.add<SingletonObject>("SingletonObject");
    r.add<SceneManager>("SceneManager");
    r.add<DataManager>("DataManager");
    r.add<MusicManager>("MusicManager");
    r.add<SoundManager>("SoundManager");
    r.add<MicController>("MicController");
    r.add<CloudManager>("CloudManager");
    r.add<EyeBlink>("EyeBlink");
    r.add<CameraFollower>("CameraFollower");
    // The menu carries this type twice, on "Canvas/Question" and on "Canvas/CornerQuestion".
    r.add<AdultGate>("AdultGate");
    r.add<GrownUpsCorner>("GrownUpsCorner");
    r.add<FullScreenSwitch>("FullScreenSwitch");
    r.add<DataFolderNotice>("DataFolderNotice");
}

}  // namespace aj
