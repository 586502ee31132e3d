#pragma once
// Plays a recorded session again from the settings and progress it started with, in a data
// folder of its own, feeding its events at their frames, and checks the world against the
// record's digests and the progress it ended with. Headless it runs at the simulated clock as
// fast as it can; in a window at the real one.
#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/session_record.h"
#include "platform/core/math.h"
#include "platform/core/system.h"

namespace aj {

struct ReplayOutcome {
    long long frames = 0;
    std::string endScene;  ///< the scene showing at the end
    int digestsEqual = 0;
    std::optional<long long> firstDifference;  ///< the frame of the first digest that differs
    std::string differenceScene;               ///< the scene showing there
    bool finalProgressEqual = true;
    bool cutShort = false;  ///< stopped before the record's end
    bool equal() const { return !firstDifference && finalProgressEqual && !cutShort; }
    /// One line for the person who replayed it.
    std::string summary() const;
};

/// The replay as a system of its world, so the window's loop finds it as the headless one does.
class ReplayFeed final : public System {
public:
    explicit ReplayFeed(World& world) : world_(world) {}
    ~ReplayFeed() override;

    /// Writes the record's files into `dataDir` (the replay's own, removed after) and sets the
    /// world up as the session started: data folder, switches, screen. The caller loads the scene.
    void begin(Record record, std::filesystem::path dataDir);
    /// The screen the session had when its first frame was stepped.
    Vec2 firstScreen() const;
    /// Feeds what arrived after the frames stepped so far; false once the record has ended.
    bool beforeStep();
    /// Right after a step, before anything draws: checks the digests due, and the end's.
    void afterStep();
    /// After it has shut down: compares the progress left, removes the folder, prints the outcome
    /// and returns the exit code (0 the same end, 1 not).
    int report();
    const ReplayOutcome& outcome() const { return out_; }

private:
    void check(uint64_t recorded);
    World& world_;
    Record record_;
    std::filesystem::path dataDir_;
    size_t nextFed_ = 0, nextChecked_ = 0;
    bool endChecked_ = false;
    ReplayOutcome out_;
};

/// The --replay run: reads and checks the file (a refused one: one line, exit 2), replays it
/// headless or in a window as `options` say, in a fresh folder; exit 0 when it ended the same.
int runReplay(const Options& options, const std::filesystem::path& assets);

}  // namespace aj
