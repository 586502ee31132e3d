#include "shell/progress/start_again.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_checker.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/progress_file.h"

namespace aj {

bool startJourneyAgain(World& w) {
    // A game played in this run would otherwise stay closed on the map, and a finish not yet
    // taken in by the map would unlock its successor again.
    if (GameObject* checker = w.find("Checker"))
        if (auto* record = checker->get<LevelChecker>()) record->played.fill(false);
    journeyOf(w).startAgain();

    Storage& storage = w.system<Storage>();
    if (storage.dataDir().empty()) return true;  // nothing on disk to replace
    return ProgressFile(storage, storage.dataDir() / DataManager::kFileName).replace(Data::firstStart());
}

}  // namespace aj
