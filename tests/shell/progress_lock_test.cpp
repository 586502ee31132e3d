// Progress between running copies and from damaged files: a save held inside its critical
// section loses no unlock of another copy's save, and a damaged record keeps every flag that
// can still be read.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage.h"
#include "shell/progress/progress_file.h"
#include "shell_support.h"

namespace aj::test {
namespace {

TEST(ProgressLock, ACopyHeldJustBeforeItsRenameDoesNotWipeAnotherCopysUnlocks) {
    TempDir dir;
    SceneHarness a({.dataDir = dir.path()}), b({.dataDir = dir.path()});
    std::promise<void> inside, release;
    // This save stops just before the rename: its new content is prepared, but the file under its
    // real name is not replaced yet.
    std::thread held([&] {
        setBeforeRenameHook([&] {
            inside.set_value();
            release.get_future().wait();
        });
        ProgressFile(a.world().system<Storage>(), prefsFile(dir.path())).save(record({1, 1, 0, 0, 0, 0, 0, 0, 0}));
        // Cleared after the save because the hook refers to locals of this test, and a promise can
        // be fulfilled only once.
        setBeforeRenameHook({});
    });
    // Starts the second save only when the first is known to be inside its critical section.
    inside.get_future().wait();
    std::thread other([&] {
        ProgressFile(b.world().system<Storage>(), prefsFile(dir.path())).save(record({1, 0, 1, 1, 1, 1, 1, 1, 1}));
    });
    // Gives b time to run into the held save. Whichever one finishes last, the result has to be
    // the same union.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    release.set_value();
    held.join();
    other.join();
    // Flag 1 comes only from a and flags 2 to 8 only from b, so a file with all nine proves that
    // neither save overwrote the other.
    EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(record({1, 1, 1, 1, 1, 1, 1, 1, 1})));
}

TEST(ProgressLock, ASaveThatCannotGetTheLockWritesNothingAndTheNextOneDoes) {
    TempDir dir;
    SceneHarness h({.dataDir = dir.path()});
    {
        ProgressFile file(h.world().system<Storage>(), prefsFile(dir.path()));
        // Stands in for the other running copy and holds the lock until the end of this block,
        // well beyond the 50 ms the save is given.
        const SaveLock other(prefsFile(dir.path()), SaveLock::kWait);
        log().clearLines();
        file.save(record({1, 1, 1, 0, 0, 0, 0, 0, 0}), std::chrono::milliseconds(50));
        EXPECT_EQ(log().lines().size(), 1u);
        EXPECT_TRUE(log().contains("another running copy is saving"));
        EXPECT_FALSE(std::filesystem::exists(prefsFile(dir.path())));
    }
    // The map that made the missed save has closed: the next one opens with its unlocks and saves them.
    ProgressFile reopened(h.world().system<Storage>(), prefsFile(dir.path()));
    // No file exists at this point, so these flags can only come from memory: the missed save was
    // remembered beyond the ProgressFile object that made it.
    const Data back = reopened.load();
    EXPECT_EQ(back, record({1, 1, 1, 0, 0, 0, 0, 0, 0}));
    reopened.save(back);
    EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(record({1, 1, 1, 0, 0, 0, 0, 0, 0})));
}

TEST(ProgressLock, ADamagedRecordKeepsEveryFlagStillReadableAndIsSavedBackWhole) {
    const std::vector<uint8_t> whole = encodeData(record({1, 1, 1, 1, 1, 1, 1, 1, 1}));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<int> kept;
    };
    // Changes one byte in a copy, so `whole` stays intact for the other cases.
    auto with = [&](size_t at, uint8_t v) {
        auto b = whole;
        b[at] = v;
        return b;
    };
    // The nine flags are bytes 141 to 149 and the end marker is byte 150. Keeping 146 bytes
    // therefore leaves flags 0 to 4, and 120 bytes end before the first flag.
    const Case cases[] = {
        {"the end marker missing", {whole.begin(), whole.end() - 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"junk instead of the end marker", with(150, 0xEE), {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"cut after five flags", {whole.begin(), whole.begin() + 146}, {1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {"cut before the flags", {whole.begin(), whole.begin() + 120}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(prefsFile(dir.path()), c.bytes);
        SceneHarness h({.dataDir = dir.path()});
        log().clearLines();
        EXPECT_EQ(ProgressFile(h.world().system<Storage>(), prefsFile(dir.path())).load(), record(c.kept));
        EXPECT_EQ(log().lines().size(), 1u);
        // Nothing readable is moved aside whole; what still reads is written back at once.
        const bool nothingKept = c.kept == std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0};
        // With only station 0 left the record is no more than a first start has, so nothing is
        // written back and no bytes are found under the real name.
        EXPECT_EQ(readBytes(prefsFile(dir.path())), nothingKept ? std::vector<uint8_t>{} : encodeData(record(c.kept)));
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("GamePrefs.dat.unreadable-")) {
                // The copy set aside holds the damaged bytes exactly as they were, even when most
                // flags could be recovered.
                EXPECT_EQ(readBytes(e.path()), c.bytes);
                ++aside;
            }
        EXPECT_EQ(aside, 1);
    }
}

}  // namespace
}  // namespace aj::test
