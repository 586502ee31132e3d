#pragma once
// GamePrefs.dat on disk, handled so that no unlock is ever lost: a file that cannot be opened is
// never written over in the run; one that opens but does not decode is set aside before it is
// replaced, and whatever flags it still holds whole are kept; every save holds the save lock
// from its read to its rename and merges what the file holds now (another running copy may
// have saved newer progress) with the record in memory.
#include <chrono>
#include <filesystem>

#include "platform/storage/save_lock.h"
#include "shell/progress/data.h"

namespace aj {

class Storage;

class ProgressFile {
public:
    /// A stored record is far smaller; a larger file is not read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    ProgressFile(Storage& storage, std::filesystem::path file) : storage_(storage), file_(std::move(file)) {}

    /// The stored record with nine entries (missing ones locked, extra ones ignored, game 0
    /// always open); the first-start record when there is none that can be used. A damaged
    /// record's readable flags are written back whole at once.
    Data load();
    /// Writes `memory` merged with what the file holds now, in the 151-byte layout, and returns
    /// the merged record. Failures are logged; the old file then stays as it was. When another
    /// copy holds the save lock for all of `wait`, nothing is written (logged): the record
    /// stays in memory for the next save.
    Data save(const Data& memory, std::chrono::milliseconds wait = SaveLock::kWait);
    /// Writes `record` as it is, over whatever the file holds: the one save that does not merge,
    /// for a grown-up who starts the journey again. A file this run may not touch stays (logged).
    /// True when the file now holds `record`.
    bool replace(const Data& record);

private:
    enum class Found { Nothing, Record, Recovered, Damaged, Unopenable };
    Data loadStored();
    /// Reads the file at `at`; with `mayRepair` (the lock held) a damaged one is set aside,
    /// an unopenable one marked untouchable.
    /// `bytes`, when given, receives what a found record was read from.
    Found read(const std::filesystem::path& at, Data& out, bool mayRepair, std::vector<uint8_t>* bytes = nullptr);
    /// Where writes go (the link's target for a link), or none when this run must not write.
    std::optional<std::filesystem::path> target();
    bool write(const std::filesystem::path& at, const Data& record);

    Storage& storage_;
    std::filesystem::path file_;
};

}  // namespace aj
