/*
 * Logs only changes of state at a visible level: repeated failures drop to debug until a success
 * clears the flag, which is read before it is set.
 */
#include "platform/storage/save_health.h"

#include "platform/core/log.h"

namespace aj {

void SaveHealth::failed(const std::string& error) {
    if (!failing_)
        log().warning("progress is not being kept: " + error +
                      "; the game plays on and saves what it holds once the folder can be written");
    else log().debug(error);
    failing_ = true;
}

void SaveHealth::succeeded() {
    if (failing_) log().info("the data folder takes saves again: progress is kept");
    failing_ = false;
}

}  // namespace aj
