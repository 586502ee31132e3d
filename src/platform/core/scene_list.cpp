/*
 * Reads the scene index from JSON into an ordered list, then answers lookups by name or by
 * position with pointers into that list. The pointers last only until the list next changes,
 * through load() or add().
 */
#include "platform/core/scene_list.h"

#include <nlohmann/json.hpp>

#include "platform/core/bounded_read.h"

namespace aj {

std::optional<std::string> SceneList::load(const std::filesystem::path& indexFile) {
    std::string text;
    if (auto e = readTextFile(indexFile, read_cap::kSceneList, text)) return e;
    const std::string file = loggable(indexFile);
    // Nesting that is too deep becomes a discarded value, so it takes the same error return as a
    // syntax error.
    const auto j = jsonNestsWithin(text, kMaxJsonDepth) ? nlohmann::json::parse(text, nullptr, false)
                                                        : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return file + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}]}";
    // Cleared only after the outline has passed: a file rejected above keeps the old list, while a
    // bad entry below leaves those read before it.
    entries_.clear();
    for (const auto& e : j["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string())
            return file + ": every scene needs a name and a file";
        entries_.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    return std::nullopt;
}

const SceneEntry* SceneList::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* SceneList::at(int position) const {
    if (position < 0 || position >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(position)];
}

}  // namespace aj
