// A data folder that takes no saves: one warning, the game plays on, the grown-ups' corner says
// that progress is not being kept and where it would be, and once the folder can be written the
// next saves keep everything the child earned meanwhile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/storage/settings.h"
#include "platform/storage/storage.h"
#include "platform/ui/text.h"
#include "shell/progress/data.h"
#include "shell/progress/data_manager.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

namespace fs = std::filesystem;

int linesWith(std::string_view fragment) {
    return static_cast<int>(std::count_if(log().lines().begin(), log().lines().end(),
                                          [&](const std::string& l) { return l.find(fragment) != l.npos; }));
}

/// Lines the whole headless journey on `data` prints at warning and error level, but for the log's own.
std::vector<std::string> journeyWarnings(const fs::path& data) {
    const std::string cmd =
        std::string(AJ_TEST_GAME_BINARY) + " --headless --autoplay --data-dir " + data.string() + " 2>&1";
    std::vector<std::string> out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return {"cannot start the game"};
    std::array<char, 1024> buf{};
    while (std::fgets(buf.data(), buf.size(), p))
        // The log file cannot be opened there either; that has its own line.
        if (std::string line = buf.data(); !line.starts_with("info: ") && !line.starts_with("warning: log: "))
            out.push_back(line);
    if (::pclose(p) != 0) out.push_back("the journey did not end well");
    return out;
}

std::optional<Data> progressIn(const fs::path& dir) {
    std::ifstream in(dir / DataManager::kFileName, std::ios::binary);
    return decodeData({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

TEST(UnwritableDataFolder, OneWarningANoticeInTheCornerAndNothingLostOnceItCanBeWritten) {
    // A file stands where the folder would be made: no one, not even root, can write there.
    const fs::path root = fs::temp_directory_path() / ("aj-unwritable-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path blocker = root / "blocked", data = blocker / "airport-journey";
    std::ofstream(blocker) << "in the way";

    // The whole journey, with its dozens of saves: one warning, and it plays to the end.
    const std::vector<std::string> warnings = journeyWarnings(data);
    ASSERT_EQ(warnings.size(), 1u) << warnings.at(0);
    EXPECT_TRUE(warnings[0].starts_with("warning: progress is not being kept: " + data.string() + " cannot be written"))
        << warnings[0];
    {
        test::SceneHarness h(test::HarnessDef{.dataDir = data});
        Storage& storage = h.world().system<Storage>();
        EXPECT_FALSE(storage.saves().keeping());  // the warning came as the folder was opened
        h.load("Level");
        h.frame();
        h.get("LevelManager").get<DataManager>()->ActivateNextGame(0);  // earned: saved at once
        storage.settings().setInt("MusicVolume", 2);
        h.load("Main");  // the map saves as it closes
        h.frame();
        storage.settings().setInt("SoundVolume", 3);
        EXPECT_EQ(linesWith("progress is not being kept"), 0) << "told once, when the folder was opened";
        EXPECT_EQ(linesWith("not saved"), 0);

        h.get("Canvas/Corner").setActive(true);  // past the question, which has tests of its own
        h.frame();
        ASSERT_TRUE(h.get("Canvas/Corner/DataFolder/Notice").activeSelf());
        EXPECT_NE(h.get("Canvas/Corner/DataFolder/Notice/Text").get<Text>()->text.find(data.string()),
                  std::string::npos);

        // The grown-up clears the way; the next save (a volume step in the corner) keeps it all.
        fs::remove(blocker);
        storage.settings().setInt("SoundVolume", 4);
        h.frame();
        EXPECT_FALSE(h.get("Canvas/Corner/DataFolder/Notice").activeSelf());
        EXPECT_EQ(linesWith("takes saves again"), 1);
        h.load("Level");
        h.frame();
        h.load("Main");
        h.frame();
        EXPECT_EQ(linesWith("progress is not being kept"), 0);
    }
    const Settings kept(data / "settings.txt");
    EXPECT_EQ(kept.getInt("MusicVolume", 0), 2);
    EXPECT_EQ(kept.getInt("SoundVolume", 0), 4);
    const std::optional<Data> progress = progressIn(data);
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->gameUnlocked.at(1)) << "the station opened while nothing could be saved";
    fs::remove_all(root);
}

}  // namespace
}  // namespace aj
