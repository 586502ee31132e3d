#pragma once
// Leveled log to stderr and to a file in the data folder, each line of the file stamped with its
// time; the last lines are kept in memory so tests can read what the game reported.
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace aj {

enum class LogLevel { Debug, Info, Warning, Error };
/// Where a line goes beyond the file and memory: the terminal too, unless nobody there can act on it.
enum class LogTo { FileAndTerminal, FileOnly };

class Log {
public:
    static Log& get();

    void setLevel(LogLevel minimum) { minimum_ = minimum; }
    void setEcho(bool toStderr) { echo_ = toStderr; }
    /// Lines below this level go to the file only (a player's terminal wants only what to act on).
    void setEchoLevel(LogLevel minimum) { echoMinimum_ = minimum; }
    /// Also append every line to this file; one over 1 MiB is first moved to <path>.old.
    /// A link, pipe or device there is not written to (one line says so). Empty closes it.
    void setFile(const std::string& path);

    void write(LogLevel level, std::string_view message, LogTo to = LogTo::FileAndTerminal);
    void debug(std::string_view m) { write(LogLevel::Debug, m); }
    void info(std::string_view m) { write(LogLevel::Info, m); }
    void warning(std::string_view m) { write(LogLevel::Warning, m); }
    void error(std::string_view m) { write(LogLevel::Error, m); }

    /// Lines kept in memory (newest last, at most a few thousand).
    const std::deque<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }
    bool contains(std::string_view fragment) const;

private:
    Log() = default;
    ~Log();
    LogLevel minimum_ = LogLevel::Info;
    bool echo_ = true;
    LogLevel echoMinimum_ = LogLevel::Debug;
    std::FILE* file_ = nullptr;
    std::deque<std::string> lines_;
};

inline Log& log() { return Log::get(); }

}  // namespace aj
