#pragma once
// The world's persistent-data folder and settings store.
#include <filesystem>
#include <memory>
#include <set>

#include "platform/core/system.h"
#include "platform/storage/settings.h"

namespace aj {

class Storage final : public System {
public:
    explicit Storage(World&) {}
    /// Saves settings changes that are still waiting for another copy's save to end.
    ~Storage() override;
    /// Uses `dataDir` (created when missing) for the settings file and the game's own files, and
    /// clears away temporaries that interrupted saves left there more than a minute ago.
    void open(const std::filesystem::path& dataDir);
    /// Empty until opened: nothing is then written to disk.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    Settings& settings() { return settings_; }

    /// Marks a file that exists but could not be read: this run never writes over it, since
    /// what it holds is unknown. True the first time (callers log once).
    bool keepUntouched(const std::filesystem::path& file) { return untouched_.insert(file).second; }
    bool isKeptUntouched(const std::filesystem::path& file) const { return untouched_.count(file) != 0; }

private:
    std::filesystem::path dataDir_;
    Settings settings_;
    std::set<std::filesystem::path> untouched_;
};

}  // namespace aj
