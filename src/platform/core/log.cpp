#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace aj {

namespace {
constexpr size_t kKeptLines = 4000;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

/// Local time to the millisecond, as a person reading the log back wants it.
std::string timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[48];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03d", static_cast<int>(ms));
    return buf;
}
}  // namespace

Log& Log::get() {
    static Log instance;
    return instance;
}

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::setFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (path.empty()) return;
    // One older file is kept, so the log of a long-used device stays small. lstat: a link is
    // not ours to judge by its target's size.
    constexpr off_t kMaxBytes = 1 << 20;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kMaxBytes)
        ::rename(path.c_str(), (path + ".old").c_str());
    // Never through a link (it may lead to any file of the user's), nor into a pipe or device.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    const int openError = errno;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::fcntl(fd, F_SETFL, O_APPEND);  // blocking writes again
        file_ = ::fdopen(fd, "a");
        if (file_) return;
    }
    if (fd >= 0) ::close(fd);
    const std::string why = fd >= 0              ? "is not a regular file"
                            : openError == ELOOP ? "is a link"
                                                 : std::string("cannot be opened: ") + std::strerror(openError);
    warning("log: " + path + " " + why + "; the log is not written to a file in this run");
}

void Log::write(LogLevel level, std::string_view message, LogTo to) {
    if (level < minimum_) return;
    // A backstop beside the cut names: no input can make one line, or the log, huge.
    constexpr size_t kMaxLineBytes = 4096;
    std::string line = std::string(levelName(level)) + ": ";
    if (message.size() <= kMaxLineBytes) {
        line += message;
    } else {
        size_t cut = kMaxLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
        line += std::string(message.substr(0, cut)) + "…(" + std::to_string(message.size()) + " bytes)";
    }
    if (echo_ && to == LogTo::FileAndTerminal && level >= echoMinimum_) std::fprintf(stderr, "%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s %s\n", timeStamp().c_str(), line.c_str());
        std::fflush(file_);
    }
    lines_.push_back(std::move(line));
    if (lines_.size() > kKeptLines) lines_.pop_front();
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace aj
