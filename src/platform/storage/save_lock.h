#pragma once
// One save at a time between running copies of the game: an advisory lock (flock) on a small
// file beside the saved one, held from a save's read of the file through its rename, so that
// no copy replaces the file with a merge made from what it read before another copy's save.
#include <chrono>
#include <filesystem>

namespace aj {

class SaveLock {
public:
    /// How long an ordinary save waits for another copy's save to end.
    static constexpr std::chrono::milliseconds kWait{1000};
    /// How long the last save of a run waits: it has no later save to try again at.
    static constexpr std::chrono::milliseconds kLastWait{5000};

    /// Waits up to `wait` for the lock of `file` (the lock file is ".<name>.lock" beside it).
    SaveLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    /// False only when another copy kept the lock for the whole wait: the save must not go on.
    /// A folder where no lock file can be made (read-only, full) holds no other copy's save
    /// either, so the save goes on and meets the folder's own error.
    bool mayWrite() const { return !busy_; }

    static std::filesystem::path lockFileOf(const std::filesystem::path& file);

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace aj
