/*
 * Keeps settings as text in a sorted map and mirrors them to a file. The constructor parses the
 * file line by line into the map, and the getters read only the map. Both setters go through
 * store(), which changes the map first and then rewrites the whole file.
 */
#include "platform/storage/settings.h"

#include <charconv>
#include <string_view>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace aj {

namespace {
bool hasControlChar(std::string_view s) {
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and pass
    // for control characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty value is accepted,
// an empty key is not.
bool parseLine(std::string_view line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0 || hasControlChar(line)) return false;
    key = std::string(line.substr(0, eq));
    value = std::string(line.substr(eq + 1));
    return true;
}
}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    const FileRead read = readWholeFile(file_, kMaxFileBytes);
    if (read.status == ReadStatus::Missing) return;
    if (!read.ok()) {
        log().warning("settings file " + file_.string() + " " + read.error + "; using the defaults");
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    bool damaged = false;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Must come before parseLine, which would reject the '\r' as a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string key, value;
        if (!parseLine(line, key, value)) {
            damaged = true;  // keep the lines that still read: one bad line must not reset every switch
            continue;
        }
        // When a key occurs twice, the later line wins.
        values_[key] = value;
    }
    if (damaged)
        log().warning("settings file " + file_.string() + " is damaged; unreadable lines fall back to the defaults");
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    int value = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The number must fill the whole text: "12px", an empty value and one too large for int all
    // give the fallback.
    return ec == std::errc{} && p == v.data() + v.size() ? value : fallback;
}

std::string Settings::getText(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::setInt(const std::string& key, int value) { store(key, std::to_string(value)); }

void Settings::setText(const std::string& key, const std::string& value) {
    // A key "a=b" with value "1" would be read back as key "a" with value "b=1". An '=' in the
    // value does no harm.
    if (hasControlChar(value) || hasControlChar(key) || key.find('=') != std::string::npos) {
        log().warning("settings: refused a value with a line break or control character for " + key);
        return;
    }
    store(key, value);
}

void Settings::store(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    // With no file path the store lives in memory only.
    if (file_.empty()) return;
    std::string text;
    for (const auto& [k, v] : values_) text += k + "=" + v + "\n";
    if (auto err = writeFileAtomically(file_, std::vector<unsigned char>(text.begin(), text.end())))
        log().error("settings not saved: " + *err);
}

}  // namespace aj
