/*
 * Requests the map by scene name and leaves LevelManager::levelComp untouched.
 */
#include "shell/flow/scene_manager.h"

#include "platform/core/world.h"

namespace aj {

void SceneManager::BackToLevel() { world().loadScene("Level"); }

}  // namespace aj
