#pragma once
// The world's persistent-data folder and settings store.
#include <filesystem>
#include <memory>

#include "platform/core/system.h"
#include "platform/storage/settings.h"

namespace aj {

class Storage final : public System {
public:
    explicit Storage(World&) {}
    /// Uses `dataDir` (created when missing) for the settings file and the game's own files.
    void open(const std::filesystem::path& dataDir);
    /// Empty until opened: nothing is then written to disk.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    Settings& settings() { return settings_; }

private:
    std::filesystem::path dataDir_;
    Settings settings_;
};

}  // namespace aj
