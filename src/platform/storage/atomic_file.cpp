/*
 * Reads and replaces whole files through POSIX calls and reports failures as values. A read checks
 * type and size on the open descriptor, then loops until end of file and checks the size again,
 * since a file can grow meanwhile. A write fills a uniquely named temporary beside the target,
 * flushes it and renames it into place, in that order. The name pattern of those temporaries is
 * shared with the cleanup, which removes leftovers once they are old enough not to belong to a
 * running save.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

namespace aj {

namespace {
constexpr const char* kTemporaryMark = ".saving-";
constexpr size_t kTemporaryRandom = 6;  // the XXXXXX of mkostemp

std::string errnoText(int e) { return std::strerror(e); }
}  // namespace

FileRead readWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    FileRead r;
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; the regular-file test
    // below then rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is itself a file, so nothing can exist there either.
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
    // Tested before the buffer is sized, so an oversized file costs no memory.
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
        // A full buffer longer than maxBytes proves the file is too large. Otherwise it grows, but
        // never past maxBytes + 1: a 100-byte file starts with 101 bytes and, if those fill under
        // a cap of 1000, goes on with 266.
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

std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path) {
    // A quarter of the range leaves room for the `+ 1` and `* 2 + 64` in readWholeFile without
    // overflow.
    FileRead r = readWholeFile(path, std::numeric_limits<size_t>::max() / 4);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // A bare file name has an empty parent. The temporary must share the target's folder because
    // rename cannot cross file systems.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    // A unique temporary, so two running copies of the game never write into one file.
    std::string temp = (folder / ("." + path.filename().string() + kTemporaryMark + "XXXXXX")).string();
    // mkostemp writes the chosen name into `temp` itself, so later messages and unlinks use the
    // real one. It creates the file for its owner only, hence the fchmod.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + errnoText(errno);
    ::fchmod(fd, 0644);
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the data, so the loop continues from `done`.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is taken before close and unlink, which may change errno.
            const std::string err = n < 0 ? errnoText(errno) : "no space written";
            ::close(fd);
            ::unlink(temp.c_str());
            return "cannot write " + temp + ": " + err;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    const bool synced = ::fsync(fd) == 0;
    const std::string syncError = synced ? "" : errnoText(errno);
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const std::string err = synced ? errnoText(errno) : syncError;
        ::unlink(temp.c_str());
        return "cannot flush " + temp + ": " + err;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string err = errnoText(errno);
        ::unlink(temp.c_str());
        return "cannot replace " + path.string() + ": " + err;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported, since the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

bool isReplacementTemporary(const std::string& name) {
    const size_t mark = std::strlen(kTemporaryMark);
    // The 2 stands for the leading dot and at least one character of the target's name. The
    // shortest match has 2 + 8 + 6 = 16 characters, such as ".a.saving-Ab12Cd", where the mark
    // starts at 2.
    if (name.size() < 2 + mark + kTemporaryRandom || name[0] != '.') return false;
    const size_t at = name.size() - kTemporaryRandom - mark;
    if (name.compare(at, mark, kTemporaryMark) != 0) return false;
    for (size_t i = name.size() - kTemporaryRandom; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age) {
    std::error_code ec;
    int removed = 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    // A folder that cannot be listed sets `ec`, so the loop ends and the count so far is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isReplacementTemporary(it->path().filename().string())) continue;
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const auto written = it->last_write_time(e);
        if (e || now - written < age) continue;  // may be another copy's save in progress
        if (std::filesystem::remove(it->path(), e)) ++removed;
    }
    return removed;
}

}  // namespace aj
