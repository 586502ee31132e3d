// Settings saved like progress: one save at a time between running copies, merged key by key;
// never a file the reader would refuse; an unreadable file kept rather than written over.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> asideOf(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("settings.txt.unreadable-")) out.push_back(e.path().filename());
    return out;
}

TEST(SettingsSaves, ACopyHeldInsideItsSaveLosesNoneOfAnotherCopysKeys) {
    test::SceneHarness h;
    const fs::path file = h.dataDir() / "settings.txt";
    Settings first(file), second(file);
    std::promise<void> inside, release;
    std::thread held([&] {
        // Held after its merge and write, just before its rename: the moment the other copy's
        // change used to be lost.
        setBeforeRenameHook([&] {
            inside.set_value();
            release.get_future().wait();
        });
        first.setInt("Music", 0);
        setBeforeRenameHook({});
    });
    inside.get_future().wait();
    std::thread other([&] { second.setInt("Sound", 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the other copy is waiting for the lock
    release.set_value();
    held.join();
    other.join();
    const Settings after(file);
    EXPECT_EQ(after.getInt("Music", 1), 0);
    EXPECT_EQ(after.getInt("Sound", 1), 0);
}

TEST(SettingsSaves, ASaveKeepsKeysAnotherCopyChangedSinceThisRunRead) {
    test::SceneHarness h;
    const fs::path file = h.dataDir() / "settings.txt";
    std::ofstream(file) << "Music=1\nSound=1\nMusicVolume=5\n";
    Settings mine(file);
    Settings(file).setInt("Sound", 0);  // another copy, after this one read the file
    mine.setInt("Music", 0);
    EXPECT_EQ(textOf(file), "Music=0\nMusicVolume=5\nSound=0\n");
    EXPECT_EQ(mine.getInt("Sound", 1), 0);
}

TEST(SettingsSaves, AHugeValueIsCutSoTheFileStaysReadable) {
    test::SceneHarness h;
    const fs::path file = h.dataDir() / "settings.txt";
    Settings s(file);
    s.setInt("Music", 0);
    s.setInt("tapToCarry", 1);
    log().clearLines();
    s.setText("service", std::string(70'000, 'x'));
    EXPECT_EQ(log().lines().size(), 1u);
    EXPECT_TRUE(log().contains("kept its first 2048"));
    const Settings again(file);
    EXPECT_EQ(again.getText("service"), std::string(Settings::kMaxValueBytes, 'x'));
    EXPECT_EQ(again.getInt("Music", 1), 0);
    EXPECT_EQ(again.getInt("tapToCarry", 0), 1);
}

TEST(SettingsSaves, AnUnreadableFileIsSetAsideOrLeftAloneNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* atStart;    // the one line when the file is read
        bool setAside;          // the next change sets it aside and writes the readable keys
        std::string fileAfter;  // empty: the file is as it was
    };
    const Case cases[] = {
        {"oversized", [](const fs::path& f) { std::ofstream(f) << "Music=0\n"
                                                               << std::string(70'000, 'x') << "\n"; },
         "using the defaults", true, "Sound=0\n"},
        {"a damaged line", [](const fs::path& f) { std::ofstream(f) << "Music=0\n\x01junk\n"; }, "is damaged", true,
         "Music=0\nSound=0\n"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "will not write over it", false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SceneHarness h;
        const fs::path file = h.dataDir() / "settings.txt";
        c.make(file);
        const std::string before = fs::is_regular_file(file) ? textOf(file) : "";
        log().clearLines();
        Settings s(file);
        EXPECT_EQ(log().lines().size(), 1u);
        EXPECT_TRUE(log().contains(c.atStart));
        EXPECT_EQ(s.getInt("Sound", 1), 1);
        s.setInt("Sound", 0);
        EXPECT_EQ(s.getInt("Sound", 1), 0);  // kept for the run all the same
        const auto aside = asideOf(h.dataDir());
        if (c.setAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(textOf(h.dataDir() / aside[0]), before);
            EXPECT_EQ(textOf(file), c.fileAfter);
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        }
    }
}

TEST(SettingsSaves, ALinkIsWrittenThroughOnlyIntoAFolderOfTheUsersOwn) {
    test::SceneHarness h;
    const fs::path elsewhere = h.dataDir() / "synced";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "settings.txt") << "Music=0\n";
    const fs::path file = h.dataDir() / "settings.txt";
    fs::create_symlink(elsewhere / "settings.txt", file);
    Settings s(file);
    s.setInt("Sound", 0);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(textOf(elsewhere / "settings.txt"), "Music=0\nSound=0\n");

    const fs::path system = h.dataDir() / "system";
    fs::create_symlink("/etc/passwd", system);
    log().clearLines();
    Settings(system).setInt("Sound", 0);
    EXPECT_TRUE(log().contains("outside the folders that are yours to write; this run will not write over it"));
    EXPECT_TRUE(fs::is_symlink(system));
}

}  // namespace
}  // namespace aj
