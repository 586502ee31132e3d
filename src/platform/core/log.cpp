#include "platform/core/log.h"

#include <filesystem>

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
    // One older file is kept, so the log of a long-used device stays small.
    constexpr std::uintmax_t kMaxBytes = 1 << 20;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxBytes && !ec) std::filesystem::rename(path, path + ".old", ec);
    file_ = std::fopen(path.c_str(), "a");
}

void Log::write(LogLevel level, std::string_view message, LogTo to) {
    if (level < minimum_) return;
    std::string line = std::string(levelName(level)) + ": " + std::string(message);
    if (echo_ && to == LogTo::FileAndTerminal && level >= echoMinimum_) std::fprintf(stderr, "%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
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
