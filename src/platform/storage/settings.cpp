/*
 * Keeps settings in memory and writes them through to a text file. Reads are answered from
 * values_; a change goes into both values_ and unsaved_, and save() lays unsaved_ over the file's
 * current content under the lock. Only a completed write empties unsaved_, so a change that failed
 * to save rides along with the next attempt. Once untouchable_ is set, no save of this object goes
 * ahead.
 */
#include "platform/storage/settings.h"

#include <charconv>
#include <string_view>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_lock.h"
#include "platform/storage/set_aside.h"

namespace aj {

namespace {
// The cast keeps UTF-8 bytes from 0x80 up out of the test; as negative chars they would count as
// below 0x20. Tabs are refused as well.
bool hasControlChar(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

bool parseLine(std::string_view line, std::string& key, std::string& value) {
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c"; "a=" gives an empty
    // value, and "=b" does not read.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0 || hasControlChar(line)) return false;
    key = std::string(line.substr(0, eq));
    value = std::string(line.substr(eq + 1));
    return true;
}

struct Parsed {
    std::map<std::string, std::string> values;
    bool damaged = false;  ///< some lines did not read
};

// A key that occurs twice keeps its last value, and a last line without a newline still counts.
Parsed parse(const std::vector<unsigned char>& bytes) {
    Parsed p;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Must come before parseLine, which would take the '\r' of a CRLF line for a control
        // character and report damage.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string key, value;
        // Keep the lines that still read: one bad line must not reset every switch.
        if (parseLine(line, key, value)) p.values[key] = value;
        else p.damaged = true;
    }
    return p;
}

// Needs `s` longer than `bytes`. Steps back while the first dropped byte continues a UTF-8
// character: with a limit of 2048 and a three-byte character starting at offset 2047, the cut
// moves to 2047 and drops it whole.
std::string cutToCharacters(const std::string& s, size_t bytes) {
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut);
}
}  // namespace

Settings::Settings(std::filesystem::path file, SaveHealth* saves) : file_(std::move(file)), saves_(saves) {
    const FileRead read = readWholeFile(file_, kMaxFileBytes);
    switch (read.status) {
        case ReadStatus::Missing: return;
        case ReadStatus::Unreadable:
            untouchable_ = true;
            log().warning("settings file " + loggable(file_) + " " + read.error +
                          "; using the defaults, and this run will not write over it");
            return;
        // Unlike Unreadable this leaves untouchable_ unset, so a later save may set the file aside
        // and write a fresh one.
        case ReadStatus::TooLarge:
            log().warning("settings file " + loggable(file_) + " " + read.error + "; using the defaults");
            return;
        case ReadStatus::Ok: break;
    }
    Parsed p = parse(read.bytes);
    values_ = std::move(p.values);
    if (p.damaged)
        log().warning("settings file " + loggable(file_) + " is damaged; unreadable lines fall back to the defaults");
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    int value = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole text must be the number: "12x", " 5", an empty value and one too big for int all
    // give the fallback.
    return ec == std::errc{} && p == v.data() + v.size() ? value : fallback;
}

std::string Settings::getText(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::setInt(const std::string& key, int value) { store(key, std::to_string(value)); }

void Settings::setText(const std::string& key, const std::string& value) {
    // A '=' in a key would move the split when the file is read back, and a line break would start
    // another entry.
    if (hasControlChar(value) || hasControlChar(key) || key.empty() || key.find('=') != std::string::npos ||
        key.size() > kMaxValueBytes) {
        log().warning("settings: refused a value with a line break or control character for " + loggable(key));
        return;
    }
    if (value.size() > kMaxValueBytes) {
        log().warning("settings: the value for " + key + " is " + std::to_string(value.size()) +
                      " bytes; kept its first " + std::to_string(kMaxValueBytes));
        store(key, cutToCharacters(value, kMaxValueBytes));
        return;
    }
    store(key, value);
}

void Settings::store(const std::string& key, std::string value) {
    values_[key] = value;
    unsaved_[key] = std::move(value);
    save(SaveLock::kWait);
}

void Settings::flush() {
    if (!unsaved_.empty()) save(SaveLock::kLastWait);
}

void Settings::refuseWrites(const std::string& why) {
    if (!untouchable_)
        log().error("settings not saved: " + loggable(file_) + " " + why + "; this run will not write over it");
    untouchable_ = true;
}

bool Settings::save(std::chrono::milliseconds wait) {
    if (file_.empty() || untouchable_) return false;
    std::string refusal;
    // Resolved before locking, so copies that reach one file through different links lock beside
    // the same target.
    const std::optional<std::filesystem::path> target = replacementTarget(file_, refusal);
    if (!target) return refuseWrites(refusal), false;
    const SaveLock lock(*target, wait);
    if (!lock.mayWrite()) {
        log().warning("settings: another running copy is saving them; this change is saved with the next one");
        return false;
    }
    // Merged under the lock: keys another copy changed since this run read the file stay.
    const FileRead now = readWholeFile(*target, kMaxFileBytes);
    std::map<std::string, std::string> merged = values_;  // no file (or none that reads): all this run knows
    bool setAsideFirst = now.status == ReadStatus::TooLarge;
    if (now.status == ReadStatus::Unreadable) return refuseWrites(now.error), false;
    if (now.ok()) {
        Parsed p = parse(now.bytes);
        // The file's values replace this run's older view. If this run read a=1, b=2 and set a=3
        // while another copy set b=5, the result is a=3, b=5.
        merged = std::move(p.values);
        setAsideFirst = p.damaged;
    }
    for (const auto& [k, v] : unsaved_) merged[k] = v;
    std::string text;
    for (const auto& [k, v] : merged) text += k + "=" + v + "\n";
    // Checked before anything is set aside, so a save that cannot go ahead leaves the existing
    // file in its place.
    if (text.size() > kMaxFileBytes) {
        log().error("settings not saved: they would take " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMaxFileBytes) + " the file may hold");
        return false;
    }
    if (setAsideFirst) {
        const SetAside aside = setAside(*target);
        if (!aside.name) return refuseWrites("cannot be read and cannot be set aside (" + aside.error + ")"), false;
        log().warning("settings file " + loggable(file_) + " kept as " + *aside.name + " before it is written again");
    }
    if (auto err = writeFileAtomically(*target, std::vector<unsigned char>(text.begin(), text.end()))) {
        if (saves_) saves_->failed("settings not saved: " + *err);
        else log().error("settings not saved: " + *err);
        return false;
    }
    if (saves_) saves_->succeeded();
    // Reads now also see what other copies changed.
    values_ = std::move(merged);
    unsaved_.clear();
    return true;
}

}  // namespace aj
