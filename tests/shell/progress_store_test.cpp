// The progress file: its exact bytes, what reading makes of other lengths and of damaged files,
// and that a save never leaves a half-written file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/storage.h"
#include "shell/flow/locked.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/progress_file.h"
#include "shell_support.h"

namespace aj::test {
namespace {

// Builds the file expected for a set of values: the 141 shared bytes, one byte per value, then the
// closing 11. Nine values give 141 + 9 + 1 = 151 bytes. The array length lies inside the shared
// part (a case below damages it at offset 139), so values must hold nine entries for the result to
// be a consistent file.
std::vector<uint8_t> golden(const std::vector<uint8_t>& values) {
    // Bytes 0..140 of the first-start file are the same in every file the store writes.
    auto bytes = readBytes(shellFixture("gameprefs_first_start.dat"));
    // Drops the fixture's own values and closing byte. If the fixture cannot be read, this pads
    // with zeros instead, and the comparisons then fail rather than crash.
    bytes.resize(141);
    bytes.insert(bytes.end(), values.begin(), values.end());
    bytes.push_back(11);
    return bytes;
}

// Turns the flags into 0 and 1 bytes, the form that golden takes, so both sides of a comparison
// are written alike.
std::vector<uint8_t> valuesOf(const Data& d) {
    std::vector<uint8_t> v;
    for (bool b : d.gameUnlocked) v.push_back(b ? 1 : 0);
    return v;
}

TEST(ProgressFile, WritesTheSameLayoutForEveryUnlockState) {
    const std::vector<std::vector<uint8_t>> states = {{1, 0, 0, 0, 0, 0, 0, 0, 0},
                                                      {1, 1, 1, 1, 0, 0, 0, 0, 0},
                                                      {1, 1, 1, 1, 1, 1, 1, 1, 1},
                                                      {1, 0, 1, 0, 1, 0, 1, 0, 1}};
    // Each state goes both ways: the encoder must give the exact bytes, and the decoder must turn
    // those bytes back into an equal record.
    for (const auto& values : states) {
        Data d;
        for (uint8_t v : values) d.gameUnlocked.push_back(v != 0);
        const auto bytes = encodeData(d);
        ASSERT_EQ(bytes.size(), kDataFileSize);
        EXPECT_EQ(bytes, golden(values));
        EXPECT_EQ(decodeData(bytes), d);
    }
}

// A shorter record is filled up with locked games and a longer one is cut: two flags gain seven
// zeros, twelve flags lose their last three.
TEST(ProgressFile, AlwaysWritesNineValues) {
    EXPECT_EQ(encodeData(Data{{true, true}}), golden({1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(encodeData(Data{std::vector<bool>(12, true)}), golden({1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// Decoding keeps the length it finds, five or twelve, and does not bring it to nine. That happens
// on the way through the map, which FilesOfOtherLengthsGiveNineStations covers.
TEST(ProgressFile, TakesTheArrayLengthFromTheFile) {
    const auto five = decodeData(readBytes(shellFixture("gameprefs_five_entries.dat")));
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(five);
    EXPECT_EQ(five->gameUnlocked, (std::vector<bool>{true, true, true, false, true}));
    const auto twelve = decodeData(readBytes(shellFixture("gameprefs_twelve_entries.dat")));
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->gameUnlocked.size(), 12u);
    // A stored byte other than 1 still counts as unlocked; valuesOf then shows it as a plain 1.
    const auto nonZero = decodeData(readBytes(shellFixture("gameprefs_nonzero_true.dat")));
    ASSERT_TRUE(nonZero);
    EXPECT_EQ(valuesOf(*nonZero), (std::vector<uint8_t>{1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

// Most cases are one valid file with a single byte changed or its tail cut off, so a refusal can
// be traced to that one spot.
TEST(ProgressFile, RefusesShortDamagedAndForeignStreams) {
    const auto good = golden({1, 1, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Works on a copy, so the cases do not add up. The offset is not checked and must stay below
    // the 151 bytes of the good file.
    auto with = [&](size_t at, uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    // Keeps the first n bytes; n may not exceed the file's size. cut(145) leaves the 141 shared
    // bytes and four of the nine values, while cut(150) leaves all nine and loses only the closing
    // byte.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header only", cut(17)},
        {"cut inside the values", cut(145)},
        {"no message end", cut(150)},
        {"not a stream header", with(0, 7)},
        {"another format version", with(9, 2)},
        {"library record missing", with(17, 5)},
        {"another class", readBytes(shellFixture("gameprefs_other_class.dat"))},
        {"another member", with(108, 'G')},
        {"an int array", with(121, 8)},
        {"reference to another object", with(127, 4)},
        {"array longer than the file", with(139, 0x7F)},
        {"values of another type", with(140, 8)},
        {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}},
    };
    // A refusal must also give a reason. The case's label is printed because the loop would
    // otherwise hide which input failed.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(decodeData(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// --- the store in the level map

class ProgressStore : public ::testing::Test {
protected:
    /// The journey each harness starts with: no intro, these tests look at the stations only.
    JourneyState run{.showmic = true};
    // The lambda copies run when def() is called, so a test must change run before it builds its
    // harness. Passing dataDir makes successive harnesses share one progress file, and a harness
    // does not delete a folder it was given.
    HarnessDef def() const {
        return {.dataDir = dir.path(), .setUp = [r = run](World& w) { journeyOf(w) = r; }};
    }
    // Lists the stations in game order with true for locked, the inverse of the unlocked flags in
    // the file.
    std::vector<bool> lockedStations(SceneHarness& h) {
        std::vector<bool> out;
        for (int i = 0; i < kGameCount; ++i)
            out.push_back(h.get("Map/Stations/" + std::to_string(i)).get<Locked>()->locked);
        return out;
    }
    /// Opens the map in a fresh run of the app and leaves it for the menu.
    void openAndLeave(std::vector<bool>* locked = nullptr) {
        // The harness is local, so its world is gone on return. The next call starts from nothing
        // but the data folder, like a restart of the app.
        SceneHarness h(def());
        h.load("Level");
        h.frame();
        if (locked) *locked = lockedStations(h);
        // Leaving the map is what brings the file up to date. The locks are read before this,
        // while the map is still the loaded scene.
        h.load("Main");
    }
    // Belongs to the fixture, so it outlives the harnesses made in a test body, and each test
    // begins with an empty folder.
    TempDir dir;
};

TEST_F(ProgressStore, FirstStartOpensOnlyTheFirstStationAndWritesNothingUntilLeft) {
    SceneHarness h(def());
    h.load("Level");
    h.frame();
    EXPECT_EQ(lockedStations(h), (std::vector<bool>{false, true, true, true, true, true, true, true, true}));
    EXPECT_FALSE(std::filesystem::exists(prefsFile(dir.path())));
    // Starts at 1 because station 0 is the one that is open on a first start.
    for (int i = 1; i < kGameCount; ++i) {
        GameObject& station = h.get("Map/Stations/" + std::to_string(i));
        EXPECT_TRUE(station.get<BoxCollider2D>()->enabled()) << "a locked station still answers with its jolt";
        EXPECT_NE(station.child(1)->get<SpriteRenderer>()->color, kWhite) << "locked pictures are tinted";
    }
    h.load("Main");
    EXPECT_EQ(readBytes(prefsFile(dir.path())), readBytes(shellFixture("gameprefs_first_start.dat")));
}

TEST_F(ProgressStore, ASaveOfWhatTheFileHoldsLeavesItAloneAndANewUnlockReplacesIt) {
    const auto file = prefsFile(dir.path());
    writeBytes(file, golden({1, 1, 0, 0, 0, 0, 0, 0, 0}));
    // The inode number tells a replaced file from an untouched one even when the bytes are equal.
    // A new file exists beside the old one until the rename, so the two cannot share a number.
    auto inode = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    SceneHarness h(def());
    // Saves directly, without the map, so that only the store decides whether to write.
    ProgressFile progress(h.world().system<Storage>(), file);
    progress.save(Data{{true, true, false, false, false, false, false, false, false}});
    EXPECT_EQ(inode(), before) << "the same bytes: not written again";
    progress.save(Data{{true, true, true, false, false, false, false, false, false}});
    EXPECT_NE(inode(), before) << "a new unlock: replaced";
    EXPECT_EQ(readBytes(file), golden({1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ProgressStore, FilesOfOtherLengthsGiveNineStations) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> open;  // the nine stations as the map shows them and as saved
    };
    const std::vector<Case> cases = {
        {"five entries", readBytes(shellFixture("gameprefs_five_entries.dat")), {1, 1, 1, 0, 1, 0, 0, 0, 0}},
        {"twelve entries", readBytes(shellFixture("gameprefs_twelve_entries.dat")), {1, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"values other than 1", readBytes(shellFixture("gameprefs_nonzero_true.dat")), {1, 1, 1, 0, 0, 0, 0, 0, 0}},
        // A record that locks the first station would leave nothing to play.
        {"first station locked", golden({0, 0, 1, 0, 0, 0, 0, 0, 0}), {1, 0, 1, 0, 0, 0, 0, 0, 0}},
    };
    // Each file is checked twice: in the locks the map shows, and in the nine values saved on
    // leaving. Five entries 1,1,1,0,1 gain four locked games; of twelve entries the first nine
    // count.
    for (const auto& c : cases) {
        writeBytes(prefsFile(dir.path()), c.bytes);
        std::vector<bool> locked;
        openAndLeave(&locked);
        for (int i = 0; i < kGameCount; ++i)
            EXPECT_EQ(locked[static_cast<size_t>(i)], !c.open[static_cast<size_t>(i)]) << c.what << ", station " << i;
        EXPECT_EQ(readBytes(prefsFile(dir.path())), golden(c.open)) << c.what;
    }
}

TEST_F(ProgressStore, AnUnreadableFileGivesTheFirstStartRecordAndIsReplaced) {
    const auto good = golden({1, 1, 1, 1, 0, 0, 0, 0, 0});
    // The first entry is a file of zero bytes, which is not the same as having no file. The second
    // ends inside the 141 shared bytes, before any value.
    const std::vector<std::vector<uint8_t>> damaged = {{},
                                                       std::vector<uint8_t>(good.begin(), good.begin() + 100),
                                                       readBytes(shellFixture("gameprefs_other_class.dat"))};
    for (const auto& bytes : damaged) {
        writeBytes(prefsFile(dir.path()), bytes);
        // The log is shared by the whole process, so it is emptied to count the lines of this pass
        // alone. It also outlives the harness, which is why it can be read after openAndLeave
        // returns.
        log().clearLines();
        std::vector<bool> locked;
        openAndLeave(&locked);
        EXPECT_EQ(locked, (std::vector<bool>{false, true, true, true, true, true, true, true, true}));
        long lines = 0;
        for (const auto& l : log().lines()) lines += l.find("GamePrefs.dat") != std::string::npos;
        EXPECT_EQ(lines, 1) << "one log line per unreadable file";
        EXPECT_EQ(readBytes(prefsFile(dir.path())), readBytes(shellFixture("gameprefs_first_start.dat")));
    }
}

TEST_F(ProgressStore, AllNineOpenGivesNinePlayableStations) {
    writeBytes(prefsFile(dir.path()), golden({1, 1, 1, 1, 1, 1, 1, 1, 1}));
    SceneHarness h(def());
    h.load("Level");
    h.frame();
    for (int i = 0; i < kGameCount; ++i) {
        GameObject& s = h.get("Map/Stations/" + std::to_string(i));
        EXPECT_FALSE(s.get<Locked>()->locked);
        EXPECT_TRUE(s.get<BoxCollider2D>()->enabled()) << "station " << i << " can be entered";
        // With nothing left locked, the marker stands at the last station, index 8, and nowhere
        // else.
        EXPECT_EQ(s.child(0)->activeSelf(), i == kGameCount - 1) << "the marker shows the next to play, not " << i;
    }
}

// A missing file gives 0, which also differs from a real inode. The comparison of bytes after the
// save is what proves that a file is there.
ino_t inodeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A save goes to a new file that is renamed over the old one: the old file is never opened for
// writing, so a crash during the write leaves it whole.
TEST_F(ProgressStore, SavesReplaceTheFileInsteadOfRewritingIt) {
    const auto before = golden({1, 1, 0, 0, 0, 0, 0, 0, 0});
    writeBytes(prefsFile(dir.path()), before);
    const ino_t oldInode = inodeOf(prefsFile(dir.path()));
    // Opened before the save and read only after it. An open stream keeps the old file's contents
    // reachable once another file has taken its name, whereas a rewrite in place would show
    // through it.
    std::ifstream oldFile(prefsFile(dir.path()), std::ios::binary);

    // Reports game 1 as completed, which opens game 2: 1,1,0 becomes 1,1,1. Must be set before
    // openAndLeave, where def() copies run.
    run.levelComp = true;
    run.gameIndex = 1;
    openAndLeave();

    EXPECT_NE(inodeOf(prefsFile(dir.path())), oldInode);
    const std::vector<uint8_t> stillOld{std::istreambuf_iterator<char>(oldFile), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stillOld, before);
    EXPECT_EQ(readBytes(prefsFile(dir.path())), golden({1, 1, 1, 0, 0, 0, 0, 0, 0}));
    // The save lock's file stays: removing it could let two copies hold two different locks.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(e.path().filename() == "GamePrefs.dat" || e.path().filename() == "settings.txt" ||
                    e.path().filename() == ".GamePrefs.dat.lock")
            << "left behind: " << e.path();
}

}  // namespace
}  // namespace aj::test
