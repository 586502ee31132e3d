/*
 * Moves a journey between two files in the data folder: the progress file and a kept copy beside
 * it. Starting again writes the copy before the progress is reset, and bringing back writes the
 * progress before the copy is removed, so the journey is not dropped before its new place is
 * written.
 */
#include "shell/corner/kept_journey.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "shell/flow/journey.h"
#include "shell/flow/stations.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/progress_file.h"
#include "shell/progress/start_again.h"

namespace aj {

namespace {

std::filesystem::path keptPath(Storage& s) { return s.dataDir() / kKeptJourneyFile; }

ProgressFile progressOf(Storage& s) { return ProgressFile(s, s.dataDir() / DataManager::kFileName); }

// The error code keeps a failed removal from throwing; the result is ignored.
void forget(Storage& s) {
    std::error_code ec;
    std::filesystem::remove(keptPath(s), ec);
}

}  // namespace

bool startAgainKeepingJourney(World& w) {
    Storage& storage = w.system<Storage>();
    if (!storage.dataDir().empty()) {
        Data journey = progressOf(storage).load();
        const Journey& run = journeyOf(w);
        // A level just completed opens its successor in the copy: with gameIndex 2, station 3 is
        // marked. The last station has no successor, so nothing is added for it.
        const int next = run.gameIndex + 1;
        if (run.levelComp && next > 0 && next < kGameCount) {
            // Gives the list exactly kGameCount entries, so the index below is within it.
            journey.gameUnlocked.resize(kGameCount, false);
            journey.gameUnlocked[static_cast<size_t>(next)] = true;
        }
        // A journey still at its start has nothing to bring back; a new keep replaces an old one.
        if (journey == Data::firstStart()) forget(storage);
        else if (!ProgressFile(storage, keptPath(storage)).replace(journey))
            log().warning("corner: the journey before starting again could not be kept");
    }
    return startJourneyAgain(w);
}

std::optional<Data> keptJourney(World& w) {
    Storage& storage = w.system<Storage>();
    if (storage.dataDir().empty() || !std::filesystem::exists(keptPath(storage))) return std::nullopt;
    if (progressOf(storage).load() != Data::firstStart()) {
        forget(storage);  // a station of the new journey is finished: the offer has ended
        return std::nullopt;
    }
    Data kept = ProgressFile(storage, keptPath(storage)).load();
    if (kept == Data::firstStart()) return std::nullopt;
    return kept;
}

// Going through keptJourney means an ended offer cannot overwrite the progress of a newer journey.
bool bringJourneyBack(World& w) {
    const auto kept = keptJourney(w);
    if (!kept) return false;
    Storage& storage = w.system<Storage>();
    if (!progressOf(storage).replace(*kept)) return false;
    forget(storage);
    return true;
}

}  // namespace aj
