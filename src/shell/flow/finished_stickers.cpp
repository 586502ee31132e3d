/*
 * Works out from the progress data which stations are finished and sets each sticker to match,
 * hiding as well as showing, so it can be called again after any change. Stations without a
 * collider or sticker are skipped.
 */
#include "shell/flow/finished_stickers.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "shell/flow/stations.h"
#include "shell/progress/data_manager.h"

namespace aj {

bool stationFinished(const DataManager& data, int index) {
    // "Start again" closed it, whatever the run played.
    return data.unlocked(index) && (data.played(index) || data.unlocked(index + 1));
}

void showFinishedStickers(const DataManager& data) {
    for (int i = 0; i < kGameCount; ++i) {
        const BoxCollider2D* collider = data.collider(i);
        GameObject* sticker = collider ? collider->gameObject().findChild("Sticker") : nullptr;
        if (sticker) sticker->setActive(stationFinished(data, i));
    }
}

}  // namespace aj
