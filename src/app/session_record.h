#pragma once
// A session kept as its inputs: how it started (the build, the seed, the screen, the run's own
// switches, the data folder's files) and what came in at which frame, with digests of the world
// a replay is checked against. Text, one line each, so it can be read and mailed as it is:
//
//   airport-journey record 1
//   version 0.1.0 / seed N / screen W H / scene NAME / tap-to-carry 0|1 / short-rounds 1 (if on)
//   file NAME HEX            (one per file of the data folder at start)
//   start
//   FRAME down|move|up X Y   (pointer, design units)    FRAME screen W H   (pixels)
//   FRAME focus 0|1          FRAME quit                 FRAME digest HEX
//   final NAME HEX           (the progress as the session left it)
//   end FRAME DIGEST SUM     (SUM: checksum of every byte before this line)
//
// An event's FRAME is the world's frame count when it arrived: the next step reads it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aj {

inline constexpr int kRecordFormat = 1;
/// A record larger than this is refused; the writer stops well before it.
inline constexpr size_t kMaxRecordBytes = 64u << 20;
/// The world is digested at every frame divisible by this, and at the end.
inline constexpr long long kDigestEvery = 600;

/// The build's version, as --version prints it.
const char* buildVersion();

struct RecordedFile {
    std::string name;
    std::string bytes;
    friend bool operator==(const RecordedFile&, const RecordedFile&) = default;
};

struct RecordStart {
    std::string version = buildVersion();
    uint64_t seed = 0;
    int width = 0, height = 0;  ///< the screen at the first frame, pixels
    std::string scene;
    bool tapToCarry = false;          ///< on for the run only (not in the settings)
    bool shortRounds = false;         ///< the same; its line only when on, as records before it
    long long wallClockMs = 0;        ///< the run's wall clock at its start; 0: not recorded
    std::vector<RecordedFile> files;  ///< the data folder's settings and progress
};

struct RecordEvent {
    enum class Kind { Down, Move, Up, Screen, Focus, Quit, Digest };
    long long frame = 0;
    Kind kind = Kind::Move;
    double x = 0, y = 0;  ///< pointer: design units; screen: pixels; focus: x 1 gained, 0 lost
    uint64_t digest = 0;
};

struct Record {
    RecordStart start;
    std::vector<RecordEvent> events;  ///< in frame order, digests among them
    long long endFrame = 0;
    uint64_t endDigest = 0;
    std::vector<RecordedFile> finalFiles;
};

/// Writes a record line by line as the session runs: always into memory, and into `file` too
/// when one is given. The writer takes every event; whoever feeds it stops at a frame's end once
/// room() runs low, since a record can only end between frames.
class RecordWriter {
public:
    RecordWriter(const RecordStart& start, std::filesystem::path file = {}, size_t capBytes = kMaxRecordBytes / 2);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    /// False when the file could not be opened (the record is still kept in memory).
    bool fileOpen() const { return file_ != nullptr; }
    void add(const RecordEvent& e);
    /// Room left before the cap, bytes.
    size_t room() const { return cap_ > text_.size() ? cap_ - text_.size() : 0; }
    /// Writes the final files and the end line and closes the file.
    void finish(long long endFrame, uint64_t endDigest, const std::vector<RecordedFile>& finalFiles = {});
    /// The record so far, ended at `endFrame` (the running session goes on recording).
    std::string endedCopy(long long endFrame, uint64_t endDigest) const;
    /// Writes what is buffered to the file.
    void flush();
    const std::string& text() const { return text_; }

private:
    void append(const std::string& line);
    std::string text_;
    std::FILE* file_ = nullptr;
    size_t cap_;
    bool finished_ = false;
    uint64_t sum_;
};

/// A whole record as its file holds it (an edited record, a tool's).
std::string recordText(const Record& record);

/// Reads a record and checks it whole: its format and version, every line, the checksum, and
/// that no event lies past its end. Nothing, with one line saying why in `error`, otherwise.
std::optional<Record> readRecord(const std::filesystem::path& file, std::string& error);
std::optional<Record> parseRecord(const std::string& text, std::string& error);

}  // namespace aj
