#pragma once
// The settings store: integers and short texts by key, kept in one small text file ("key=value" lines) in the
// persistent-data folder and rewritten atomically at every change.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace aj {

class Settings {
public:
    /// Far more than any real settings file; a larger one is not read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    /// Reads `file`; a missing file is empty; a damaged, unreadable or oversized one gives
    /// defaults and one log line.
    explicit Settings(std::filesystem::path file);
    /// An in-memory store that writes nothing (tests, tools).
    Settings() = default;

    /// A value that is not a whole number reads as `fallback`.
    int getInt(const std::string& key, int fallback) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::string getText(const std::string& key, const std::string& fallback = {}) const;
    /// Stores and writes the file at once; a failed write is logged and the value kept in memory.
    void setInt(const std::string& key, int value);
    /// Same for a text; one with a line break or control character is refused (logged).
    void setText(const std::string& key, const std::string& value);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    void store(const std::string& key, std::string value);
    std::map<std::string, std::string> values_;
};

}  // namespace aj
