#pragma once
// GamePrefs.dat on disk, handled so that no unlock is ever lost: a file that cannot be opened is
// never written over in the run, one that opens but does not decode is moved aside before it is
// replaced, and every save first merges what the file holds now (another running copy may have
// saved newer progress) with the record in memory.
#include <filesystem>

#include "shell/progress/data.h"

namespace aj {

class Storage;

class ProgressFile {
public:
    /// A stored record is far smaller; a larger file is not read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    /// Moved-aside files kept beside the progress file, newest first.
    static constexpr int kKeptAside = 3;
    static constexpr const char* kAsideMark = ".unreadable-";

    ProgressFile(Storage& storage, std::filesystem::path file) : storage_(storage), file_(std::move(file)) {}

    /// The stored record with nine entries (missing ones locked, extra ones ignored, game 0
    /// always open); the first-start record when there is none that can be used.
    Data load();
    /// Writes `memory` merged with what the file holds now, in the 151-byte layout, and returns
    /// the merged record. Failures are logged; the old file then stays as it was.
    Data save(const Data& memory);
    /// Writes `record` as it is, over whatever the file holds: the one save that does not merge,
    /// for a grown-up who starts the journey again. A file this run may not touch stays (logged).
    /// True when the file now holds `record`.
    bool replace(const Data& record);

private:
    enum class Found { Nothing, Record, Damaged, Unopenable };
    /// Reads the file; a damaged one is moved aside, an unopenable one marked untouchable.
    Found read(Data& out);
    void moveAside(const std::string& why);

    Storage& storage_;
    std::filesystem::path file_;
};

}  // namespace aj
