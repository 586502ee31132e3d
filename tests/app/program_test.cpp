// The program as a parent starts it: its exit codes and the one line it prints when it cannot
// do what was asked.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/program_run.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using Outcome = test::ProgramRun;

Outcome runGame(const std::string& args, const std::string& env = "") {
    const std::string data =
        (std::filesystem::temp_directory_path() / ("aj-program-test-" + std::to_string(::getpid()))).string();
    return test::runProgram("--data-dir " + data + " " + args, env);
}

TEST(Program, ExitCodesOfEachMode) {
    struct Case {
        std::string args, env;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --scene Level --seconds 2", "", 0, ""},
        {"--headless --scene Nowhere --seconds 1", "", 1, "no scene named 'Nowhere'"},
        {"--frobnicate", "", 2, "unknown flag --frobnicate"},
        {"--help", "", 0, "--autoplay"},
        {"--help", "", 0, "--tap-to-carry"},
        {"--headless --tap-to-carry --scene Level --seconds 1", "", 0, ""},
        // No display at all: one clear line and a non-zero exit, never an invisible window.
        {"--scene Main", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 3, "no display available"},
    };
    for (const auto& c : cases) {
        const Outcome r = runGame(c.args, c.env);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Program, ScreenshotWorksWithoutADisplay) {
    const auto png =
        std::filesystem::temp_directory_path() / ("aj-program-test-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(png);
    const Outcome r = runGame("--screenshot " + png.string() + " --at 1 --scene Main --size 320x240",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
}  // namespace aj
