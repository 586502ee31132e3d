// Saves that never lose an unlock: what another running copy saved in the meantime is kept, and
// a save that cannot be written leaves the old file and the game as they were. Only a grown-up's
// start again replaces the file outright.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "shell/progress/progress_file.h"
#include "shell_support.h"

namespace aj::test {
namespace {

TEST(ProgressMerge, ASaveCombinesTheFileAsItIsNowWithMemory) {
    struct Case {
        const char* what;
        std::vector<int> memory;
        std::optional<std::vector<int>> onDisk;  // none: no file
        std::vector<int> saved;
    };
    // A flag is set in the result if either side has it: memory with 0 and 2 and a file with 0, 1
    // and 8 give 0, 1, 2 and 8. Flags missing from a shorter record count as locked, and those
    // beyond the ninth in a longer one are dropped.
    const Case cases[] = {
        {"no file yet", {1, 1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt, {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"another copy got further",
         {1, 1, 0, 0, 0, 0, 0, 0, 0},
         {{1, 1, 1, 1, 1, 0, 0, 0, 0}},
         {1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {"each copy has its own unlock",
         {1, 0, 1, 0, 0, 0, 0, 0, 0},
         {{1, 1, 0, 0, 0, 0, 0, 0, 1}},
         {1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"a shorter record on disk", {1, 0, 0, 0, 0, 0, 0, 0, 0}, {{1, 1, 1}}, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"a longer record on disk",
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         {{1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
         {1, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SceneHarness h({.dataDir = dir.path()});
        if (c.onDisk) writeBytes(prefsFile(dir.path()), encodeData(record(*c.onDisk)));
        ProgressFile file(h.world().system<Storage>(), prefsFile(dir.path()));
        // save returns the combined record as well as writing it, so the caller learns what the
        // other copy had unlocked.
        const Data merged = file.save(record(c.memory));
        EXPECT_EQ(merged, record(c.saved)) << c.what;
        EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(record(c.saved))) << c.what;
    }
}

TEST(ProgressMerge, TheLevelMapSavesOverAnotherCopysNewerProgressWithoutLosingIt) {
    TempDir dir;
    writeBytes(prefsFile(dir.path()), encodeData(record({1, 1, 0, 0, 0, 0, 0, 0, 0})));
    SceneHarness older({.dataDir = dir.path()});
    older.load("Level");
    older.frame();
    // The second copy finishes two more games while the first one's map stays open.
    writeBytes(prefsFile(dir.path()), encodeData(record({1, 1, 1, 1, 0, 0, 0, 0, 0})));
    // Leaves the map while its memory still holds only two unlocks. Whatever it writes on the way
    // out has to be combined with the file as it is now, not as it was when the map opened.
    older.load("Main");
    EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(record({1, 1, 1, 1, 0, 0, 0, 0, 0})));
}

TEST(ProgressMerge, FailedWritesLogOneLineAndKeepTheOldFile) {
    TempDir dir;
    SceneHarness h({.dataDir = dir.path()});
    // A regular file where the folder should be: nothing can be created inside it.
    writeBytes(dir.path() / "not-a-folder", {1});
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* says;
        size_t lines;
    };
    // Both obstacles are made from ordinary files and folders, so the writes fail without changing
    // any permissions.
    const Case cases[] = {
        {"progress inside a file",
         [&] {
             ProgressFile(h.world().system<Storage>(), dir.path() / "not-a-folder" / "GamePrefs.dat")
                 .save(Data::firstStart());
         },
         "progress not saved: cannot create a file in", 1},
        {"settings named like a folder",
         [&] {
             std::filesystem::create_directories(dir.path() / "settings-folder");
             Settings(dir.path() / "settings-folder").setInt("Music", 0);
         },
         "this run will not write over it", 1},
    };
    for (const Case& c : cases) {
        // Emptied before each write, so the count below belongs to this case alone.
        log().clearLines();
        c.write();
        EXPECT_EQ(log().lines().size(), c.lines) << c.what;
        EXPECT_TRUE(log().contains(c.says)) << c.what;
    }
    // The obstacles themselves must survive: neither failed write may delete or replace what
    // stands in its way.
    EXPECT_EQ(readBytes(dir.path() / "not-a-folder"), (std::vector<uint8_t>{1}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "settings-folder"));
}

TEST(ProgressMerge, ReplacingIsTheOneSaveThatDoesNotCombine) {
    struct Case {
        const char* what;
        std::vector<uint8_t> onDisk;  // empty: no file
        bool untouchable;
        bool replaced;
    };
    // The second case shows the difference from save: combining would keep all nine stations open,
    // while replacing brings the file back to a first start. The damaged file is overwritten
    // without a log line, although loading one logs its damage.
    const Case cases[] = {
        {"no file yet", {}, false, true},
        {"every station open", encodeData(record({1, 1, 1, 1, 1, 1, 1, 1, 1})), false, true},
        {"a damaged file", {0, 1, 2, 3}, false, true},
        {"a file this run may not touch", encodeData(record({1, 1, 1, 0, 0, 0, 0, 0, 0})), true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SceneHarness h({.dataDir = dir.path()});
        if (!c.onDisk.empty()) writeBytes(prefsFile(dir.path()), c.onDisk);
        Storage& storage = h.world().system<Storage>();
        // Marks the path in this world's Storage, and replace has to respect that mark although it
        // ignores the file's contents.
        if (c.untouchable) storage.keepUntouched(prefsFile(dir.path()));
        log().clearLines();
        // The result tells the caller whether the file was really replaced; a refusal returns
        // false, logs one line and leaves the old bytes in place.
        EXPECT_EQ(ProgressFile(storage, prefsFile(dir.path())).replace(Data::firstStart()), c.replaced) << c.what;
        EXPECT_EQ(readBytes(prefsFile(dir.path())), c.replaced ? encodeData(Data::firstStart()) : c.onDisk) << c.what;
        EXPECT_EQ(log().lines().size(), c.replaced ? 0u : 1u) << c.what;
    }
}

}  // namespace
}  // namespace aj::test
