#pragma once
// The build's scene list: names in order; the order gives each scene its position.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aj {

struct SceneEntry {
    std::string name;
    std::filesystem::path file;  ///< relative to the scenes folder
};

class SceneList {
public:
    /// Reads scenes/index.json: {"scenes": [{"name": "...", "file": "..."}]}. Error text on failure.
    std::optional<std::string> load(const std::filesystem::path& indexFile);
    void add(SceneEntry e) { entries_.push_back(std::move(e)); }
    const std::vector<SceneEntry>& entries() const { return entries_; }
    const SceneEntry* find(const std::string& name) const;
    const SceneEntry* at(int position) const;

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace aj
