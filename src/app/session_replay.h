#pragma once
// Plays a recorded session again from the settings and progress it started with, in a data
// folder of its own, feeding its events at their frames, and checks the world against the
// record's digests and the progress it ended with.
#include <filesystem>
#include <optional>
#include <string>

#include "app/session_record.h"

namespace aj {

struct ReplayOutcome {
    long long frames = 0;
    int digestsEqual = 0;
    std::optional<long long> firstDifference;  ///< the frame of the first digest that differs
    std::string differenceScene;               ///< the scene showing there
    bool finalProgressEqual = true;
    bool equal() const { return !firstDifference && finalProgressEqual; }
    /// One line for the person who replayed it.
    std::string summary() const;
};

/// Replays `record` headless with the scenes in `assets`, in `dataDir` (empty, and the
/// replay's own).
ReplayOutcome replayRecord(const Record& record, const std::filesystem::path& assets,
                           const std::filesystem::path& dataDir);

/// The --replay run: reads and checks the file (a refused one: one line, exit 2), replays it in
/// a fresh folder it removes after, prints the outcome; exit 0 when it ended the same, else 1.
int runReplay(const std::string& file, const std::filesystem::path& assets);

}  // namespace aj
