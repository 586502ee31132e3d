/*
 * Turns a session into lines of text and back. RecordWriter sends its lines through one append,
 * which keeps the memory copy, the running checksum and the optional file in step, and finish
 * closes the text with an end line carrying that checksum. parseRecord works from the outside in:
 * format, version, end line and checksum first, then the start lines, events and final files in
 * order. What the writing helpers produce must match what the word readers accept, so a change to
 * one side needs the same change on the other.
 */
#include "app/session_record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace aj {

namespace {

constexpr const char* kMagic = "airport-journey record ";
constexpr uint64_t kSumStart = 1469598103934665603ull;  // FNV-1a 64

// Takes the sum so far, so adding line after line gives the same result as one pass over the
// joined text. The writer does the first, parseRecord the second.
uint64_t sumBytes(uint64_t h, std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Pads to 16 digits, 255 becoming 00000000000000ff, because eventWords refuses a digest of another
// length.
std::string hex64(uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// Hex keeps file contents with spaces or newlines inside one word of one line: "A" and a newline
// become 410a. The unsigned char keeps bytes above 127 from giving a negative index.
std::string hexBytes(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) out += d[c >> 4], out += d[c & 15];
    return out;
}

// Shortest text that reads back as the very same double: a replay feeds the same bits.
std::string number(double v) {
    char b[32];
    // %g drops trailing zeros, so 0.5 stays "0.5" at the first try, while one third needs 16
    // digits. With 17 digits a finite double is sure to read back.
    for (int digits = 9; digits <= 17; ++digits) {
        std::snprintf(b, sizeof b, "%.*g", digits, v);
        if (std::strtod(b, nullptr) == v) break;
    }
    return b;
}

const char* kindName(RecordEvent::Kind k) {
    switch (k) {
        case RecordEvent::Kind::Down: return "down";
        case RecordEvent::Kind::Move: return "move";
        case RecordEvent::Kind::Up: return "up";
        case RecordEvent::Kind::Screen: return "screen";
        case RecordEvent::Kind::Focus: return "focus";
        case RecordEvent::Kind::Quit: return "quit";
        case RecordEvent::Kind::Digest: return "digest";
    }
    return "?";
}

// The number of words written for each kind is checked exactly by eventWords.
std::string eventLine(const RecordEvent& e) {
    std::string l = std::to_string(e.frame) + ' ' + kindName(e.kind);
    switch (e.kind) {
        case RecordEvent::Kind::Down:
        case RecordEvent::Kind::Move:
        case RecordEvent::Kind::Up: l += ' ' + number(e.x) + ' ' + number(e.y); break;
        case RecordEvent::Kind::Screen:
            // Sizes travel in the event's doubles, but screenSize reads whole numbers, so they are
            // rounded here.
            l += ' ' + std::to_string(std::lround(e.x)) + ' ' + std::to_string(std::lround(e.y));
            break;
        case RecordEvent::Kind::Focus: l += e.x != 0 ? " 1" : " 0"; break;
        case RecordEvent::Kind::Quit: break;
        case RecordEvent::Kind::Digest: l += ' ' + hex64(e.digest); break;
    }
    return l + '\n';
}

std::string fileLine(const char* key, const RecordedFile& f) {
    return std::string(key) + ' ' + f.name + ' ' + hexBytes(f.bytes) + '\n';
}

// The caller passes the sum of the text before this line; the line cannot cover itself.
std::string endLine(long long frame, uint64_t digest, uint64_t sum) {
    return "end " + std::to_string(frame) + ' ' + hex64(digest) + ' ' + hex64(sum) + '\n';
}

// --- reading

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        const size_t j = line.find(' ', i);
        const size_t e = j == std::string_view::npos ? line.size() : j;
        if (e > i) out.push_back(line.substr(i, e - i));
        i = e + 1;
    }
    return out;
}

template <class T>
bool whole(std::string_view s, T& out, int base = 10) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    // The number must fill the word: "12x" stops early and is refused, as is a value too large for
    // T.
    return ec == std::errc{} && p == s.data() + s.size();
}

bool real(std::string_view s, double& out) {
    // strtod needs a terminated string, which a view does not promise. The last test also refuses
    // "inf", "nan" and 1e999, which overflows to infinity.
    const std::string copy(s);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end && *end == '\0' && std::isfinite(out);
}

bool fromHex(std::string_view s, std::string& out) {
    if (s.size() % 2) return false;
    out.clear();
    // Two digits make one byte: "4a6f" gives 0x4a, then 0x6f.
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        if (!whole(s.substr(i, 2), v, 16)) return false;
        out += static_cast<char>(v);
    }
    return true;
}

bool fileWords(const std::vector<std::string_view>& w, RecordedFile& f) {
    // A bare name: a record never writes outside the folder it is replayed in.
    if (w.size() != 3 || w[1].find('/') != std::string_view::npos || w[1] == "." || w[1] == "..") return false;
    f.name = w[1];
    return fromHex(w[2], f.bytes);
}

// Accepts 1 to 16384 on both sides and leaves the outputs untouched on failure.
bool screenSize(std::string_view a, std::string_view b, double& w, double& h) {
    int x = 0, y = 0;
    if (!whole(a, x) || !whole(b, y) || x < 1 || y < 1 || x > 16384 || y > 16384) return false;
    w = x, h = y;
    return true;
}

bool eventWords(const std::vector<std::string_view>& w, RecordEvent& e) {
    using K = RecordEvent::Kind;
    if (w.size() < 2 || !whole(w[0], e.frame) || e.frame < 0) return false;
    const std::string_view k = w[1];
    if (k == "down" || k == "move" || k == "up") {
        e.kind = k == "down" ? K::Down : k == "move" ? K::Move : K::Up;
        return w.size() == 4 && real(w[2], e.x) && real(w[3], e.y);
    }
    // The comma sets the kind first; what is returned is the check after it. The quit and digest
    // lines work the same way.
    if (k == "screen") return e.kind = K::Screen, w.size() == 4 && screenSize(w[2], w[3], e.x, e.y);
    if (k == "focus") {
        e.kind = K::Focus;
        e.x = w.size() == 3 && w[2] == "1";
        return w.size() == 3 && (w[2] == "0" || w[2] == "1");
    }
    if (k == "quit") return e.kind = K::Quit, w.size() == 2;
    if (k == "digest") return e.kind = K::Digest, w.size() == 3 && w[2].size() == 16 && whole(w[2], e.digest, 16);
    return false;
}

}  // namespace

const char* buildVersion() { return AJ_VERSION; }

// The version must come second, where parseRecord looks for it; the lines after it, up to "start",
// may be read in another order. If the file cannot be opened, file_ stays null and the record goes
// on in memory. The cap only feeds room(); nothing here enforces it.
RecordWriter::RecordWriter(const RecordStart& s, std::filesystem::path file, size_t capBytes)
    : cap_(capBytes), sum_(kSumStart) {
    if (!file.empty()) file_ = std::fopen(file.c_str(), "wb");
    append(kMagic + std::to_string(kRecordFormat) + '\n');
    append("version " + s.version + '\n');
    append("seed " + std::to_string(s.seed) + '\n');
    append("screen " + std::to_string(s.width) + ' ' + std::to_string(s.height) + '\n');
    append("scene " + s.scene + '\n');
    append(std::string("tap-to-carry ") + (s.tapToCarry ? "1" : "0") + '\n');
    if (s.shortRounds) append("short-rounds 1\n");
    // Zero means not recorded, and the reader refuses a zero here, so the line is left out.
    if (s.wallClockMs > 0) append("wall-clock " + std::to_string(s.wallClockMs) + '\n');
    for (const RecordedFile& f : s.files) append(fileLine("file", f));
    append("start\n");
}

RecordWriter::~RecordWriter() {
    // A file still open here was never finished. It has no end line, so parseRecord reports it as
    // cut off.
    if (file_) std::fclose(file_);
}

// Record bytes must go through here, or the checksum no longer matches the text.
void RecordWriter::append(const std::string& line) {
    text_ += line;
    sum_ = sumBytes(sum_, line);
    if (file_) std::fwrite(line.data(), 1, line.size(), file_);
}

void RecordWriter::add(const RecordEvent& e) {
    // Events after finish are dropped, since the end line must stay last.
    if (!finished_) append(eventLine(e));
}

void RecordWriter::flush() {
    if (file_) std::fflush(file_);
}

void RecordWriter::finish(long long endFrame, uint64_t endDigest, const std::vector<RecordedFile>& finalFiles) {
    if (finished_) return;
    for (const RecordedFile& f : finalFiles) append(fileLine("final", f));
    // sum_ is read before append adds this line to it, so the stored checksum stops just short of
    // the end line.
    append(endLine(endFrame, endDigest, sum_));
    finished_ = true;
    if (file_) std::fclose(file_);
    // Cleared so that the destructor does not close it again.
    file_ = nullptr;
}

// Changes neither text_ nor sum_, so recording can go on. Call it before finish, which adds an end
// line of its own. The copy has no final files.
std::string RecordWriter::endedCopy(long long endFrame, uint64_t endDigest) const {
    return text_ + endLine(endFrame, endDigest, sum_);
}

std::string recordText(const Record& r) {
    // Going through the writer gives an edited record a fresh, matching checksum.
    RecordWriter w(r.start, {}, kMaxRecordBytes);
    for (const RecordEvent& e : r.events) w.add(e);
    w.finish(r.endFrame, r.endDigest, r.finalFiles);
    return w.text();
}

std::optional<Record> readRecord(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return error = "cannot be read", std::nullopt;
    // Checked before reading, so an oversized file is not loaded into memory.
    if (size > kMaxRecordBytes)
        return error = "is " + std::to_string(size) + " bytes, over the cap of " + std::to_string(kMaxRecordBytes),
               std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return error = "cannot be read", std::nullopt;
    return parseRecord(text.str(), error);
}

std::optional<Record> parseRecord(const std::string& text, std::string& error) {
    auto fail = [&](std::string why) -> std::optional<Record> {
        error = std::move(why);
        return std::nullopt;
    };
    // Repeated here because text can also arrive without going through readRecord.
    if (text.size() > kMaxRecordBytes)
        return fail("is over the size cap of " + std::to_string(kMaxRecordBytes) + " bytes");
    if (text.rfind(kMagic, 0) != 0) return fail("is not a session record");
    // Lines with their numbers; the last must end too, or the file was cut off.
    std::vector<std::string_view> lines;
    for (size_t i = 0; i < text.size();) {
        const size_t j = text.find('\n', i);
        if (j == std::string::npos) return fail("is damaged: its last line is cut off");
        lines.push_back(std::string_view(text).substr(i, j - i));
        i = j + 1;
    }
    // The magic matched and each line ended, so lines[0] exists. Its third word is the format
    // number.
    const auto format = words(lines[0]);
    if (int n = 0; format.size() != 3 || !whole(format[2], n) || n != kRecordFormat)
        return fail("has a record format this build does not read (" + std::string(lines[0]) + ")");
    if (lines.size() < 2 || lines[1].rfind("version ", 0) != 0) return fail("is damaged at line 2");
    // Compared before the checksum, so a record from another build is reported as that and not as
    // damage.
    if (const std::string v(lines[1].substr(8)); v != buildVersion())
        return fail("was recorded by version " + v + ", this is " + buildVersion());

    const auto last = words(lines.back());
    if (last.empty() || last[0] != "end") return fail("is damaged: it has no end line (the session was cut off)");
    Record r;
    uint64_t sum = 0;
    if (last.size() != 4 || !whole(last[1], r.endFrame) || r.endFrame < 0 || !whole(last[2], r.endDigest, 16) ||
        !whole(last[3], sum, 16))
        return fail("is damaged at line " + std::to_string(lines.size()));
    // Leaves out the end line and its newline: with 1000 bytes and a 41-character end line, the
    // first 958 are summed.
    if (sumBytes(kSumStart, std::string_view(text).substr(0, text.size() - lines.back().size() - 1)) != sum)
        return fail("is damaged: its checksum does not match");

    r.start.version = std::string(lines[1].substr(8));
    size_t i = 2;
    bool seed = false, screen = false, scene = false;
    // Stops short of the end line, so a missing "start" leaves i there and is caught after the
    // loop.
    for (; i + 1 < lines.size() && lines[i] != "start"; ++i) {
        const auto w = words(lines[i]);
        bool ok = !w.empty();
        // Sets both flags at once: ok judges this line, seed remembers that the required line was
        // seen. Screen and scene do the same.
        if (ok && w[0] == "seed") ok = seed = w.size() == 2 && whole(w[1], r.start.seed);
        else if (ok && w[0] == "screen") {
            double x = 0, y = 0;
            ok = screen = w.size() == 3 && screenSize(w[1], w[2], x, y);
            r.start.width = static_cast<int>(x), r.start.height = static_cast<int>(y);
        } else if (ok && w[0] == "scene") {
            ok = scene = w.size() > 1;
            // Takes the rest of the line after "scene " instead of one word, so a name with spaces
            // survives.
            if (ok) r.start.scene = lines[i].substr(6);
        } else if (ok && (w[0] == "tap-to-carry" || w[0] == "short-rounds")) {
            ok = w.size() == 2 && (w[1] == "0" || w[1] == "1");
            (w[0] == "tap-to-carry" ? r.start.tapToCarry : r.start.shortRounds) = ok && w[1] == "1";
        } else if (ok && w[0] == "wall-clock") {
            ok = w.size() == 2 && whole(w[1], r.start.wallClockMs) && r.start.wallClockMs > 0;
        } else if (ok && w[0] == "file") ok = fileWords(w, r.start.files.emplace_back());
        else ok = false;
        if (!ok) return fail("is damaged at line " + std::to_string(i + 1));
    }
    if (i + 1 >= lines.size() || !seed || !screen || !scene) return fail("is damaged: its start is incomplete");
    long long frame = 0;
    for (++i; i + 1 < lines.size(); ++i) {
        const auto w = words(lines[i]);
        if (!w.empty() && w[0] == "final") {
            if (!fileWords(w, r.finalFiles.emplace_back())) return fail("is damaged at line " + std::to_string(i + 1));
            continue;
        }
        RecordEvent e;
        // Final files must come after the last event, and frames may repeat but not go back: 5, 5,
        // 9 passes, 5, 9, 8 fails.
        if (!r.finalFiles.empty() || !eventWords(w, e) || e.frame < frame)
            return fail("is damaged at line " + std::to_string(i + 1));
        if (e.frame > r.endFrame)
            return fail("has an event at frame " + std::to_string(e.frame) + ", past its end at frame " +
                        std::to_string(r.endFrame));
        frame = e.frame;
        r.events.push_back(e);
    }
    return r;
}

}  // namespace aj
