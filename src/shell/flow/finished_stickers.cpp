#include "shell/flow/finished_stickers.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "shell/progress/data_manager.h"

namespace aj {

namespace {
bool unlockedIn(const Data& record, int index) {
    return index >= 0 && index < static_cast<int>(record.gameUnlocked.size()) &&
           record.gameUnlocked[static_cast<size_t>(index)];
}
}  // namespace

bool stationFinished(const Data& record, const LevelChecker* playedInRun, int index) {
    if (!unlockedIn(record, index)) return false;  // "start again" closed it, whatever the run played
    const bool played = playedInRun && index < kGameCount && playedInRun->played[static_cast<size_t>(index)];
    return played || unlockedIn(record, index + 1);
}

void showFinishedStickers(const DataManager& data, const LevelChecker* playedInRun) {
    for (int i = 0; i < kGameCount; ++i) {
        const BoxCollider2D* collider = data.collider(i);
        GameObject* sticker = collider ? collider->gameObject().findChild("Sticker") : nullptr;
        if (sticker) sticker->setActive(stationFinished(data.data, playedInRun, i));
    }
}

}  // namespace aj
