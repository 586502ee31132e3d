#include "shell/progress/start_again.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/level_manager.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/progress_file.h"

namespace aj {

bool startJourneyAgain(World& w) {
    // A game played in this run would otherwise stay closed on the map, and a finish not yet
    // taken in by the map would unlock its successor again.
    if (GameObject* checker = w.find("Checker"))
        if (auto* record = checker->get<LevelChecker>()) record->played.fill(false);
    LevelManager::levelComp = false;
    LevelManager::gameIndex = 0;
    CameraMovementController::xPos = 0;

    Storage& storage = w.system<Storage>();
    if (storage.dataDir().empty()) return true;  // nothing on disk to replace
    return ProgressFile(storage, storage.dataDir() / DataManager::kFileName).replace(Data::firstStart());
}

}  // namespace aj
