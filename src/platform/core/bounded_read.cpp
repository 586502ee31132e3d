/*
 * Reads regular files up to a size cap and turns failures into a status or a message. The text
 * reader builds on the whole-file one, while refuseToOpen makes the same checks by path, for
 * callers whose library opens the file itself. Two scans of text stand beside them: one bounds
 * JSON nesting, the other shortens what goes into messages.
 */
#include "platform/core/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace aj {

namespace {
constexpr size_t kLoggableChars = 300;
std::string errnoText(int e) { return std::strerror(e); }
}  // namespace

FileRead readWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    FileRead r;
    // O_NONBLOCK keeps the open of a pipe with no writer from waiting; the regular-file check
    // below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        r.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        r.error = "cannot be opened: " + errnoText(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = ReadStatus::Unreadable;
        r.error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ::close(fd);
        return r;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.error =
            "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " it may hold";
        ::close(fd);
        return r;
    }
    // The size may change under us: read up to one byte past the cap to notice growth.
    r.bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        // The buffer is full. For a file of 100 bytes and a cap of 150 it starts at 101, grows to
        // 151 if the file has grown, and when that fills too the loop ends with done over the cap.
        if (done == r.bytes.size()) {
            if (r.bytes.size() > maxBytes) break;
            r.bytes.resize(std::min(maxBytes + 1, r.bytes.size() * 2 + 64));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadStatus::Unreadable;
            r.error = "cannot be read: " + errnoText(errno);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.error = "grew past the " + std::to_string(maxBytes) + " bytes it may hold";
        r.bytes.clear();
        return r;
    }
    r.bytes.resize(done);
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes, std::string& out) {
    FileRead r = readWholeFile(path, maxBytes);
    // On failure, out keeps what it held.
    if (!r.ok())
        return loggable(path) + ": " + (r.status == ReadStatus::Missing ? "cannot be read (missing)" : r.error);
    out.assign(r.bytes.begin(), r.bytes.end());
    return std::nullopt;
}

// Judges the path as it stands now and holds nothing open; a size equal to the cap passes.
std::optional<std::string> refuseToOpen(const std::filesystem::path& path, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return loggable(path) + ": cannot be opened: " + errnoText(errno);
    if (!S_ISREG(st.st_mode)) return loggable(path) + ": is not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return loggable(path) + ": is " + std::to_string(st.st_size) + " bytes, more than the " +
               std::to_string(maxBytes) + " it may hold";
    return std::nullopt;
}

bool jsonNestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string and
            // brackets after it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, [[1]] passes and the third bracket of [[[1]]] fails.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string loggable(std::string_view text) {
    if (text.size() <= kLoggableChars) return std::string(text);
    // If a three-byte character covers bytes 299 to 301, the cut moves back to 299 and drops it
    // whole.
    size_t cut = kLoggableChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(text.substr(0, cut)) + "…(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace aj
