/*
 * Turns a finished game's index into one more open flag in the stored record: it loads the record,
 * sets the flag at index + 1 and saves, and returns early when there is nothing to open.
 */
#include "shell/progress/finished_station.h"

#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "shell/flow/stations.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/progress_file.h"

namespace aj {

void keepFinishedStation(World& w, int index) {
    const int next = index + 1;
    if (next < 1 || next >= kGameCount) return;
    Storage& storage = w.system<Storage>();
    if (storage.dataDir().empty()) return;
    ProgressFile file(storage, storage.dataDir() / DataManager::kFileName);
    Data record = file.load();
    if (record.gameUnlocked.size() < kGameCount) record.gameUnlocked.resize(kGameCount, false);
    // Already open, so the save is skipped.
    if (record.gameUnlocked[static_cast<size_t>(next)]) return;
    record.gameUnlocked[static_cast<size_t>(next)] = true;
    file.save(record);
}

}  // namespace aj
