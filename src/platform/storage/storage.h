#pragma once
// The world's persistent-data folder and settings store.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/system.h"
#include "platform/storage/save_health.h"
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
    /// Whether saves reach the folder; settings and progress report each write to it.
    SaveHealth& saves() { return saves_; }
    const SaveHealth& saves() const { return saves_; }

    /// Marks a file that exists but could not be read: this run never writes over it, since
    /// what it holds is unknown. True the first time (callers log once).
    bool keepUntouched(const std::filesystem::path& file) { return untouched_.insert(file).second; }
    bool isKeptUntouched(const std::filesystem::path& file) const { return untouched_.count(file) != 0; }

    /// What a save could not write to `file` because the folder took no saves: kept for the
    /// run, so the next read of the file sees it and the next save that works writes it.
    void holdUnsaved(const std::filesystem::path& file, std::vector<uint8_t> bytes) {
        unsaved_[file] = std::move(bytes);
    }
    const std::vector<uint8_t>* unsaved(const std::filesystem::path& file) const {
        auto it = unsaved_.find(file);
        return it == unsaved_.end() ? nullptr : &it->second;
    }
    void dropUnsaved(const std::filesystem::path& file) { unsaved_.erase(file); }

private:
    std::filesystem::path dataDir_;
    SaveHealth saves_;
    Settings settings_;
    std::set<std::filesystem::path> untouched_;
    std::map<std::filesystem::path, std::vector<uint8_t>> unsaved_;
};

}  // namespace aj
