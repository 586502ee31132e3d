// What a parent sees of the game on a desktop: the corner's full-screen switch, and a terminal
// that shows only what someone there can act on while the log keeps the rest.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/render/full_screen.h"
#include "platform/ui/image.h"
#include "support/scene_harness.h"
#include "support/tap_ui.h"

namespace aj {
namespace {

TEST(DesktopManners, TheCornersSwitchTurnsFullScreenOnAndOffAndShowsWhatTheWindowTook) {
    test::SceneHarness h;
    h.load("Main");
    h.frame();
    std::vector<bool> asked;
    bool windowTakesIt = true;
    h.world().system<FullScreen>().attach(false, [&](bool on) {
        asked.push_back(on);
        return windowTakesIt;
    });
    h.get("Canvas/Corner").setActive(true);  // past the question, which has tests of its own
    h.frame();
    const Image& drawing = *h.get("Canvas/Corner/FullScreen/Switch").get<Image>();
    EXPECT_EQ(drawing.sprite.name, "corner_toggle_off");

    test::tapUi(h, "Canvas/Corner/FullScreen/Switch");
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(h.world().system<FullScreen>().on());
    EXPECT_EQ(drawing.sprite.name, "corner_toggle");

    // A window that refuses (no full-screen mode on this display) leaves switch and state as they were.
    windowTakesIt = false;
    test::tapUi(h, "Canvas/Corner/FullScreen/Switch");
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    EXPECT_TRUE(h.world().system<FullScreen>().on());
    EXPECT_EQ(drawing.sprite.name, "corner_toggle");

    // F11 changed the window while the corner was closed: the next opening shows it.
    h.get("Canvas/Corner").setActive(false);
    windowTakesIt = true;
    h.world().system<FullScreen>().toggle();
    h.get("Canvas/Corner").setActive(true);
    h.frame();
    EXPECT_EQ(drawing.sprite.name, "corner_toggle_off");
}

TEST(DesktopManners, AWindowRunSaysNothingOnTheTerminalThatNobodyThereCanActOn) {
    const auto data = std::filesystem::temp_directory_path() / ("aj-desktop-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // A window on SDL's invisible display, named so the game takes it; the splash starts the push
    // registration at once, which on a desktop always fails.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(AJ_TEST_GAME_BINARY) +
                            " --seconds 0.5 --data-dir " + data.string() + " 2>&1";
    std::string terminal;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) terminal += buf.data();
    EXPECT_EQ(::pclose(p), 0) << terminal;
    std::stringstream file;
    file << std::ifstream(data / "airport-journey.log").rdbuf();
    std::filesystem::remove_all(data);
    EXPECT_EQ(terminal, "");
    for (const char* logged : {"error: push: could not resolve all dependencies",
                               "info: progress and settings are kept in", "info: window run ended"})
        EXPECT_NE(file.str().find(logged), std::string::npos) << logged << "\n" << file.str();
}

}  // namespace
}  // namespace aj
