/*
 * Follows the probe's answer with the entry's active flag, touching it only on a change; without a
 * probe it stays hidden.
 */
#include "online/more_games_entry.h"

#include "online/more_games_checker.h"
#include "platform/core/game_object.h"

namespace aj {

void MoreGamesEntry::awake() {
    checker_ = gameObject().get<MoreGamesChecker>();
    update();
}

void MoreGamesEntry::update() {
    const bool shown = checker_ && checker_->networkFound();
    if (entry && entry->activeSelf() != shown) entry->setActive(shown);
}

}  // namespace aj
