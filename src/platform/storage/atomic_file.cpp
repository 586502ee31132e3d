/*
 * Swaps whole files in place and clears up after swaps that were cut short. A path that may be a
 * link goes through replacementTarget first, and its result to writeFileAtomically, which by
 * itself would overwrite the link. The writer's naming pattern for temporaries is what
 * isReplacementTemporary recognises and removeStaleTemporaries deletes by, so the three must
 * change together.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace aj {

namespace {
constexpr const char* kTemporaryMark = ".saving-";
constexpr size_t kTemporaryRandom = 6;  // the XXXXXX of mkostemp

std::string errnoText(int e) { return std::strerror(e); }
thread_local std::function<void()> beforeRename;
}  // namespace

void setBeforeRenameHook(std::function<void()> hook) { beforeRename = std::move(hook); }

std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path) {
    FileRead r = readWholeFile(path, std::numeric_limits<size_t>::max() / 4);
    if (!r.ok()) return std::nullopt;
    // The explicit move matters: a member of a local is not moved implicitly on return, so the
    // whole buffer would be copied.
    return std::move(r.bytes);
}

namespace {
// Compares path components, not characters: /home/anna is not within /home/ann. Equal paths count
// as within, and so does everything when `outer` is empty. Dots and links are not resolved, so
// pass canonical paths.
bool within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}
}  // namespace

std::optional<std::filesystem::path> replacementTarget(const std::filesystem::path& path, std::string& refusal) {
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it. A path that does not exist yet
    // comes back unchanged too, so a first save can create it.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) return refusal = "is a link that leads nowhere", std::nullopt;
    // This refills `st` with the target's data, which the owner test below reads.
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refusal = "is a link to " + loggable(target) + ", which is not a regular file", std::nullopt;
    struct stat folder {};
    const bool owned =
        st.st_uid == ::geteuid() && ::stat(target.parent_path().c_str(), &folder) == 0 && folder.st_uid == ::geteuid();
    // Ownership alone would let root's game write through a link into /etc: the target must
    // also lie below the home folder or beside the link.
    const char* home = std::getenv("HOME");
    // An unset, empty or unresolvable HOME leaves homeDir empty, and the test below must then skip
    // it, since an empty path would contain every target.
    const auto homeDir = home && *home ? std::filesystem::canonical(home, ec) : std::filesystem::path{};
    // A successful call clears `ec`, so a failure over HOME does not carry into the test of the
    // link's folder.
    const auto linkDir = std::filesystem::canonical(path.has_parent_path() ? path.parent_path() : ".", ec);
    const bool mine = (!homeDir.empty() && within(target, homeDir)) || (!ec && within(target, linkDir));
    if (!owned || !mine)
        return refusal = "is a link to " + loggable(target) + ", outside the folders that are yours to write",
               std::nullopt;
    return target;
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // The temporary must share the target's folder because rename cannot cross file systems.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    // A unique temporary, so two running copies of the game never write into one file.
    std::string temp = (folder / ("." + path.filename().string() + kTemporaryMark + "XXXXXX")).string();
    // mkostemp writes the chosen letters into `temp` itself, giving for example
    // ".settings.txt.saving-Ab3dE9", the name used from here on.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + errnoText(errno);
    ::fchmod(fd, 0644);
    size_t done = 0;
    // write may take only part of the buffer, so `done` carries the position on; a signal before
    // any byte was written just repeats the call.
    while (done < bytes.size()) {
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
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool synced = ::fsync(fd) == 0;
    const std::string syncError = synced ? "" : errnoText(errno);
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const std::string err = synced ? errnoText(errno) : syncError;
        ::unlink(temp.c_str());
        return "cannot flush " + temp + ": " + err;
    }
    if (beforeRename) beforeRename();
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string err = errnoText(errno);
        ::unlink(temp.c_str());
        return "cannot replace " + path.string() + ": " + err;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so trouble with the folder does not turn the save
    // into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

bool isReplacementTemporary(const std::string& name) {
    const size_t mark = std::strlen(kTemporaryMark);
    // The shortest match is a dot, one name character, the mark and the random part: 2 + 8 + 6 =
    // 16. This also keeps the subtraction below from wrapping.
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
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isReplacementTemporary(it->path().filename().string())) continue;
        // A separate error code, so an entry that vanishes mid-scan is skipped without ending the
        // loop, which stops on `ec`.
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const auto written = it->last_write_time(e);
        if (e || now - written < age) continue;  // may be another copy's save in progress
        if (std::filesystem::remove(it->path(), e)) ++removed;
    }
    return removed;
}

}  // namespace aj
