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

// Runs the game with `env` as a command prefix. The process id in the folder name keeps test
// processes running side by side apart, while runs within one process share the folder.
// `--data-dir` comes before `args`, so a case can follow it with a `--data-dir` of its own.
Outcome runGame(const std::string& args, const std::string& env = "") {
    const std::string data =
        (std::filesystem::temp_directory_path() / ("aj-program-test-" + std::to_string(::getpid()))).string();
    return test::runProgram("--data-dir " + data + " " + args, env);
}

TEST(Program, ExitCodesOfEachMode) {
    struct Case {
        std::string args, env;
        int code;
        // Searched for anywhere in the output, so the text around it may change freely. A case
        // holds one such string, which is why `--help` is listed twice.
        const char* says;
    };
    const Case cases[] = {
        {"--headless --scene Level --seconds 2", "", 0, ""},
        {"--headless --scene Nowhere --seconds 1", "", 1, "no scene named 'Nowhere'"},
        {"--headless --scene Level --seconds 1 --record /nonexistent/aj/x.rec", "", 1,
         "cannot write the session record"},
        {"--help", "", 0, "--autoplay"},
        {"--help", "", 0, "--tap-to-carry"},
        {"--headless --tap-to-carry --scene Level --seconds 1", "", 0, ""},
        // No display at all: one clear line and a non-zero exit, never an invisible window.
        {"--scene Main", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 3, "no display available"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the streamed
    // arguments show which case it was.
    for (const auto& c : cases) {
        const Outcome r = runGame(c.args, c.env);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Program, TheCommandLineTakesBothValueFormsAndRefusesWhatItCannotUse) {
    struct Case {
        std::string args;
        int code;
        const char* says;  // for code 2, the one line after "airport-journey: "
    };
    // Several values sit just past a limit: 86401 against 86400 seconds, and 16385 against the
    // 16384 that an accepted case uses. 1e400 is beyond the range of a double, and nan compares
    // false with every bound, so a check written only as "too small or too large" would let it
    // through.
    const Case cases[] = {
        {"--headless --scene=Level --seconds=1 --seed=7", 0, ""},
        {"--headless --scene Level --seconds 0.5 --size 16384x1", 0, ""},
        {"stray", 2, "unexpected argument 'stray' (see --help)"},
        {"--frobnicate", 2, "unknown flag --frobnicate (see --help)"},
        {"--headless=yes", 2, "--headless takes no value"},
        {"--scene", 2, "--scene needs a value"},
        {"--data-dir ''", 2, "--data-dir needs a folder"},
        {"--data-dir=", 2, "--data-dir needs a folder"},
        {"--seconds inf", 2, "--seconds needs a number of seconds from 0 to 86400"},
        {"--seconds nan", 2, "--seconds needs a number of seconds from 0 to 86400"},
        {"--seconds 86401", 2, "--seconds needs a number of seconds from 0 to 86400"},
        {"--at 1e400", 2, "--at needs a number of seconds from 0 to 86400"},
        {"--at 1e9", 2, "--at needs a number of seconds from 0 to 86400"},
        {"--at=-1", 2, "--at needs a number of seconds from 0 to 86400"},
        {"--seed -1", 2, "--seed needs a whole number from 0 to"},
        {"--size 100x100junk", 2, "--size needs WIDTHxHEIGHT"},
        {"--size 16385x100", 2, "--size needs WIDTHxHEIGHT"},
        {"--size +5x5", 2, "--size needs WIDTHxHEIGHT"},
        {"--screenshot x.bmp", 2, "--screenshot needs a file name ending in .png, .jpg or .jpeg"},
        {"--service notaurl", 2, "--service needs an http:// or https:// address"},
        {"--probe=file:///etc/passwd", 2, "--probe needs an http:// or https:// address"},
        {"--help", 0, "  2  the command line was not understood"},
    };
    for (const auto& c : cases) {
        const Outcome r = runGame(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Program, ScreenshotWorksWithoutADisplay) {
    const auto png =
        std::filesystem::temp_directory_path() / ("aj-program-test-" + std::to_string(::getpid()) + ".png");
    // A picture left by an earlier run with the same process id would otherwise satisfy the size
    // check below.
    std::filesystem::remove(png);
    const Outcome r = runGame("--screenshot " + png.string() + " --at 1 --scene Main --size 320x240",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 0) << r.output;
    // This overload of file_size throws when the file is missing, so a run that wrote nothing
    // fails here too. The bound only rules out an empty or stub file; the picture's content is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
}  // namespace aj
