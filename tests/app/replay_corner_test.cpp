// The record the window keeps of its own session: "save what just happened" in the grown-ups'
// corner writes it as a replay file next to the log, the corner says where, and the file replays
// to the same end; a record that reaches its cap stops there, says so, and still replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/session_record.h"
#include "app/session_recorder.h"
#include "platform/ui/text.h"
#include "shell/corner/adult_gate.h"
#include "shell/corner/kept_journey.h"
#include "shell/progress/data.h"
#include "shell/session/session_save.h"
#include "shell/shell_support.h"
#include "support/program_run.h"

namespace aj::test {
namespace {

class RollingRecord : public ::testing::Test {
protected:
    /// A start of the app over the data folder, recording as the window does.
    void begin(const RecorderDef& def = {}, double wallClockStart = 0) {
        harness.reset();  // one world at a time, as one run of the app
        harness = std::make_unique<SceneHarness>(
            HarnessDef{.seed = 5, .wallClockStart = wallClockStart, .dataDir = dir.path()});
        h().load("Main");
        w().pointer().setScreenSize({1280, 720});
        recorder = &w().system<SessionRecorder>();
        recorder->begin(def);
    }
    SceneHarness& h() { return *harness; }
    World& w() { return h().world(); }
    /// Frames as the window steps them: each followed by the recorder.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            w().step(1.0f / 60.0f);
            recorder->afterStep();
        }
    }
    void tap(const std::string& control) {
        const Vec2 at = screenRectOf(h().get(control), w().pointer().screenSize()).center();
        w().pointer().press(at);
        frames(1);
        w().pointer().release(at);
        frames(20);
    }
    /// The replay file the last save wrote, from the line the save answered with.
    std::string savedFile() {
        const std::string line = w().system<SessionSave>().lastAnswer();
        EXPECT_EQ(line.rfind("Saved in " + dir.path().string() + "/session-", 0), 0u) << line;
        return line.size() > 9 ? line.substr(9) : "";
    }

    TempDir dir;
    std::unique_ptr<SceneHarness> harness;
    SessionRecorder* recorder = nullptr;
};

TEST_F(RollingRecord, TheSessionSavedFromTheCornerReplaysToTheSameEnd) {
    begin();
    frames(90);
    tap("Canvas/CornerButton");
    frames(70);
    const AdultGate& gate = *h().get("Canvas/CornerQuestion").get<AdultGate>();
    for (int sum = 0; sum < AdultGate::kSumsToPass; ++sum) {
        const int answer = gate.a() + gate.b();
        for (int digit : {answer / 10, answer % 10})
            tap("Canvas/CornerQuestion/Panel/Frame/Key" + std::to_string(digit));
    }
    ASSERT_TRUE(h().get("Canvas/Corner").activeSelf());
    tap("Canvas/Corner/Tap/Switch");
    tap("Canvas/Corner/MusicRow/Step2");
    frames(600);  // a digest on the way
    tap("Canvas/Corner/SaveSession");

    ASSERT_TRUE(h().get("Canvas/Corner/SaveReport").activeSelf());
    EXPECT_FALSE(h().get("Canvas/Corner/SaveSession").activeSelf()) << "the line takes the button's place";
    EXPECT_EQ(h().get("Canvas/Corner/SaveReport/Label").get<Text>()->text, w().system<SessionSave>().lastAnswer());
    const std::string file = savedFile();
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto run = runProgram("--headless --replay " + file);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("all 2 digests equal"), std::string::npos) << run.output;
}

TEST_F(RollingRecord, AJourneyKeptForUndoIsPartOfTheRecordsStart) {
    const std::vector<uint8_t> kept = encodeData(Data::firstStart());
    std::ofstream(dir.path() / kKeptJourneyFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(kept.data()), static_cast<std::streamsize>(kept.size()));
    begin();
    frames(5);
    w().system<SessionSave>().request();
    frames(1);
    std::string error;
    const std::optional<Record> record = readRecord(savedFile(), error);
    ASSERT_TRUE(record) << error;
    const auto& files = record->start.files;
    const auto it =
        std::find_if(files.begin(), files.end(), [](const RecordedFile& f) { return f.name == kKeptJourneyFile; });
    ASSERT_NE(it, files.end()) << "the replay would offer no undo";
    EXPECT_EQ(std::vector<uint8_t>(it->bytes.begin(), it->bytes.end()), kept);
}

TEST_F(RollingRecord, ASessionBegunWhileTheQuestionWasLockedReplaysLockedLongAfter) {
    // A run a day ago, 30 s into a stored lock: the gear opens nothing then, whatever the clock
    // says when the record is replayed.
    const double dayAgo = std::floor(std::chrono::duration<double>(
                                         std::chrono::system_clock::now().time_since_epoch() - std::chrono::hours(24))
                                         .count());
    std::ofstream(dir.path() / "settings.txt")
        << AdultGate::kLockedUntilKey << "=" << static_cast<long long>(dayAgo) + 60 << "\n";
    begin({}, dayAgo);
    frames(90);
    tap("Canvas/CornerButton");
    frames(70);
    ASSERT_FALSE(h().get("Canvas/CornerQuestion/Panel").activeSelf()) << "locked: the gear opens nothing";
    frames(600);
    w().system<SessionSave>().request();
    frames(1);
    const auto run = runProgram("--headless --replay " + savedFile());
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(RollingRecord, AFullRecordStopsThereSaysSoOnceAndStillReplaysToWhereItStopped) {
    struct Case {
        const char* what;
        RecorderDef def;
        const char* says;
    };
    const Case cases[] = {
        {"frames", {.capFrames = 700}, "it holds as many frames as a record may"},
        {"bytes", {.capBytes = 12 * 1024}, "it holds as many bytes as a record may"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clearLines();
        begin(c.def);
        for (int f = 0; f < 900; ++f) {  // a finger hovering all over the menu
            for (int i = 0; i < 8; ++i)
                w().pointer().move({float((f * 37 + i * 101) % 1280), float((f * 53 + i) % 720)});
            frames(1);
        }
        const long long stopped = std::count_if(log().lines().begin(), log().lines().end(), [&](const std::string& l) {
            return l.find("the session record stops at frame") != l.npos && l.find(c.says) != l.npos;
        });
        EXPECT_EQ(stopped, 1);
        w().system<SessionSave>().request();
        frames(1);
        const auto run = runProgram("--headless --replay " + savedFile());
        EXPECT_EQ(run.code, 0) << run.output;
        if (c.def.capFrames < 900) {
            EXPECT_NE(run.output.find("700 frames replayed"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
}  // namespace aj::test
