/*
 * Decides once, in awake, whether the entry object shows; later settings changes aren't followed
 * here.
 */
#include "online/more_games_entry.h"

#include "online/online_settings.h"
#include "platform/core/game_object.h"

namespace aj {

void MoreGamesEntry::awake() {
    if (entry) entry->setActive(OnlineSettings::read(world()).complete());
}

}  // namespace aj
