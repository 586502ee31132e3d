/*
 * Compares the notice with the save state and switches it only when they differ, since this runs
 * every frame; the folder's name is filled in only while saves fail.
 */
#include "shell/corner/data_folder_notice.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"

namespace aj {

void DataFolderNotice::show() {
    const Storage& storage = world().system<Storage>();
    const bool failing = !storage.saves().keeping();
    if (notice && notice->activeSelf() != failing) notice->setActive(failing);
    if (failing && where)
        where->text = "Progress is not being kept: it would be kept in " + storage.dataDir().string() +
                      ", which cannot be written.";
}

}  // namespace aj
