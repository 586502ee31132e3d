#pragma once
// The settings store: integers and short texts by key, kept in one small text file ("key=value"
// lines) in the persistent-data folder and saved at every change. A save merges, key by key,
// the file as it is now (another running copy may have changed other keys) with what this run
// changed, under the save lock. A file that cannot be read is never written over: a damaged or
// oversized one is set aside first, one that cannot even be opened is left alone for the run.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/storage/save_health.h"

namespace aj {

class Settings {
public:
    /// Far more than any real settings file; a larger one is not read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    /// Longest value kept; a longer one is cut to it (logged), so the few keys of the game can
    /// never make a file the reader refuses.
    static constexpr size_t kMaxValueBytes = 2048;

    /// Reads `file`; a missing file is empty; a damaged, unreadable or oversized one gives
    /// defaults and one log line.
    explicit Settings(std::filesystem::path file, SaveHealth* saves = nullptr);
    /// An in-memory store that writes nothing (tests, tools).
    Settings() = default;

    /// A value that is not a whole number reads as `fallback`.
    int getInt(const std::string& key, int fallback) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::string getText(const std::string& key, const std::string& fallback = {}) const;
    /// Stores and saves at once; a failed save is logged and the value kept in memory (and
    /// saved with the next change, or by flush()).
    void setInt(const std::string& key, int value);
    /// Same for a text; one with a line break or control character is refused (logged).
    void setText(const std::string& key, const std::string& value);
    /// Saves changes that earlier saves could not write because another copy held the lock,
    /// waiting longer for it: the end of a run has no later save.
    void flush();

    const std::filesystem::path& file() const { return file_; }

private:
    void store(const std::string& key, std::string value);
    bool save(std::chrono::milliseconds wait);
    void refuseWrites(const std::string& why);

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> unsaved_;  ///< this run's changes not yet in the file
    bool untouchable_ = false;                    ///< the file must not be written over in this run
    SaveHealth* saves_ = nullptr;                 ///< told of each write; none: failures are logged here
};

}  // namespace aj
