// A session recorded with --record plays again with --replay to the very same end, frame for
// frame; an edited record shows where it first parts from the recorded session, and a record
// that cannot be trusted is refused in one line without touching the player's data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/session_record.h"
#include "shell/progress/data.h"
#include "support/program_run.h"

namespace aj {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("aj-replay-test-" + std::to_string(::getpid())) / name;
    fs::create_directories(p.parent_path());
    return p;
}

std::string contents(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& f, const std::string& text) { std::ofstream(f, std::ios::binary) << text; }

/// Records the built-in player's journey from a data folder holding `files`.
Record recordJourney(const std::string& name, const std::string& flags, const std::vector<RecordedFile>& files) {
    const fs::path data = scratch(name + "-data"), file = scratch(name + ".replay");
    fs::remove_all(data);
    fs::create_directories(data);
    for (const RecordedFile& f : files) write(data / f.name, f.bytes);
    const auto run = test::runProgram("--headless --autoplay --seed 3 " + flags + " --data-dir " + data.string() +
                                      " --record " + file.string());
    EXPECT_EQ(run.code, 0) << run.output;
    std::string why;
    auto record = readRecord(file, why);
    EXPECT_TRUE(record) << why;
    return record.value_or(Record{});
}

test::ProgramRun replay(const Record& r, const std::string& name) {
    const fs::path file = scratch(name + ".replay");
    write(file, recordText(r));
    return test::runProgram("--headless --replay " + file.string());
}

TEST(Replay, TheBuiltInPlayersJourneyReplaysToTheSameEnd) {
    // A family two stations in, with the music off: the replay starts from the same files.
    Data progress = Data::firstStart();
    progress.gameUnlocked[1] = progress.gameUnlocked[2] = true;
    const auto bytes = encodeData(progress);
    const std::vector<RecordedFile> files = {{"settings.txt", "Music=0\n"},
                                             {"GamePrefs.dat", std::string(bytes.begin(), bytes.end())}};
    for (const std::string flags : {"", "--tap-to-carry", "--short-rounds"}) {
        const Record r = recordJourney("journey" + flags, flags, files);
        EXPECT_EQ(r.start.files, files);
        EXPECT_EQ(r.start.tapToCarry, flags == "--tap-to-carry");
        EXPECT_EQ(r.start.shortRounds, flags == "--short-rounds");
        ASSERT_GT(r.endFrame, 20 * kDigestEvery) << "the journey is that long";
        ASSERT_EQ(r.finalFiles.size(), 1u);
        const auto run = replay(r, "journey-again");
        EXPECT_EQ(run.code, 0) << flags << "\n" << run.output;
        EXPECT_NE(run.output.find("all " + std::to_string(r.endFrame / kDigestEvery + 1) + " digests equal"),
                  std::string::npos)
            << run.output;
    }
}

TEST(Replay, AnEditedPointerShowsTheFirstDigestAtOrAfterItsFrame) {
    const Record r = recordJourney("edit", "", {});
    std::vector<size_t> pointer;
    for (size_t i = 0; i < r.events.size(); ++i)
        if (r.events[i].kind == RecordEvent::Kind::Move || r.events[i].kind == RecordEvent::Kind::Down)
            pointer.push_back(i);
    ASSERT_GT(pointer.size(), 100u);
    int differing = 0;
    // Most single pixels change nothing the digests see (a thing dropped a pixel off lands in the
    // same place); some, on a swipe or a landing plane, do, sometimes much later.
    for (int k = 0; k < 30; ++k) {
        Record edited = r;
        RecordEvent& e = edited.events[pointer[pointer.size() * k / 30]];
        e.x += 1536.0 / r.start.height;  // one pixel on the recorded screen
        const auto run = replay(edited, "edited");
        if (run.code == 0) continue;  // a pixel that changed nothing the digest sees
        ++differing;
        EXPECT_EQ(run.code, 1) << run.output;
        const size_t at = run.output.find("first differs from the record at frame ");
        ASSERT_NE(at, std::string::npos) << run.output;
        const long long frame = std::stoll(run.output.substr(at + 39));
        EXPECT_GE(frame, e.frame) << "a difference before the edit";
    }
    EXPECT_GE(differing, 1) << "no edit showed";
}

TEST(Replay, ARecordThatCannotBeTrustedIsRefusedInOneLineAndTouchesNothing) {
    // A short valid record to spoil: a tap on the map.
    Record r;
    r.start.seed = 1, r.start.width = 1024, r.start.height = 768, r.start.scene = "Level";
    r.events = {{10, RecordEvent::Kind::Down, 500, 700}, {12, RecordEvent::Kind::Up, 500, 700}};
    r.endFrame = 60;
    const std::string good = recordText(r);
    Record late = r;
    late.events.push_back({61, RecordEvent::Kind::Move, 1, 1});
    std::string flipped = good;
    flipped[flipped.find("10 down 500") + 3] = 'u';
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find("version ") + 8, std::string(buildVersion()).size(), "0.0.9");

    const fs::path big = scratch("big.replay");
    write(big, good);
    fs::resize_file(big, kMaxRecordBytes + 1);
    struct Case {
        const char* name;
        std::string text;  // empty: the big file
        const char* says;
    };
    const Case cases[] = {
        {"another version", otherVersion, "was recorded by version 0.0.9, this is"},
        {"a changed byte", flipped, "is damaged: its checksum does not match"},
        {"cut off", good.substr(0, good.rfind("end ")), "is damaged: it has no end line"},
        {"cut mid-line", good.substr(0, good.size() - 3), "its last line is cut off"},
        {"an event past the end", recordText(late), "has an event at frame 61, past its end at frame 60"},
        {"not a record", "GIF89a\n", "is not a session record"},
        {"over the cap", "", "over the cap of"},
    };
    const fs::path data = scratch("family");
    fs::create_directories(data);
    write(data / "GamePrefs.dat", "earned");
    for (const Case& c : cases) {
        const fs::path file = c.text.empty() ? big : scratch("spoilt.replay");
        if (!c.text.empty()) write(file, c.text);
        const auto run = test::runProgram("--replay " + file.string() + " --data-dir " + data.string());
        EXPECT_EQ(run.code, 2) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.name << "\n" << run.output;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator{}), 1);
    EXPECT_EQ(contents(data / "GamePrefs.dat"), "earned");

    write(scratch("good.replay"), good);
    EXPECT_EQ(test::runProgram("--headless --replay " + scratch("good.replay").string()).code, 1)
        << "its end digest was never recorded";
}

}  // namespace
}  // namespace aj
