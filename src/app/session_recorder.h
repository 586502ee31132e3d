#pragma once
// Records the session as it runs (see session_record.h): every pointer event and screen change
// through the pointer's listener, focus and quit from the window, and a digest at every 600th
// frame. A full record stops taking events and says so once in the log; a save the grown-ups'
// corner asks for writes the record so far as a replay file next to the log.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/session_record.h"
#include "platform/core/system.h"

namespace aj {

struct RecorderDef {
    std::filesystem::path file;  ///< written as the session runs; empty: memory only
    size_t capBytes = kMaxRecordBytes / 2;
    long long capFrames = 4LL * 60 * 60 * 60;  ///< four hours
    bool tapToCarryRun = false;
    bool shortRoundsRun = false;
};

/// A system of the world, so each loop that steps it finds it; it records once begun.
class SessionRecorder final : public System {
public:
    explicit SessionRecorder(World& world) : world_(world) {}
    ~SessionRecorder() override;

    /// Starts with the world as it stands before its first frame (its scene loaded). False when
    /// the record's file cannot be written.
    bool begin(const RecorderDef& def);
    /// After every step: the digest when due, the cap, and a save the corner asked for.
    void afterStep();
    void focus(bool gained);
    void quit();
    /// Before the world shuts down: the session ends at this frame.
    void endHere();
    /// After it has shut down: the progress it left, and the end line.
    void finish();

private:
    void add(const RecordEvent& e);
    void stop(const char* why);
    void saveCopy();

    World& world_;
    RecorderDef def_;
    std::unique_ptr<RecordWriter> writer_;
    std::optional<long long> endFrame_;  ///< set once the record has ended (full, or the session)
    uint64_t endDigest_ = 0;
};

}  // namespace aj
