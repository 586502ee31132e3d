// The journey a family plays, as the program runs it: from a fresh data folder the built-in
// player goes from the splash through the menu and the map into all nine stations, each through
// its game and end panel, and the progress file then opens every station. With tap-to-carry on
// for the run it carries every thing by a tap on it and a tap on its target, never a drag; with
// short rounds it plays the shorter landing and cabin; neither mode is stored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scene_harness.h"

namespace aj {
namespace {

struct Mode {
    const char* name;
    const char* flags;  // added to the command line
};

class WholeJourney : public ::testing::TestWithParam<Mode> {};

TEST_P(WholeJourney, HeadlessAutoplayPlaysAllNineStationsAndTheFileOpensThemAll) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("aj-whole-journey-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::string cmd = std::string(AJ_TEST_GAME_BINARY) + " --headless --autoplay" + GetParam().flags +
                            " --seed 1 --data-dir " + data.string() + " 2>&1";
    std::string output;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) output += buf.data();
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

    for (int station = 0; station < 9; ++station)
        EXPECT_NE(output.find("entering station " + std::to_string(station)), std::string::npos) << station;
    EXPECT_NE(output.find("all nine stations played"), std::string::npos) << output;

    std::ifstream in(data / "GamePrefs.dat", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 151u);
    for (size_t i = 141; i < 150; ++i) EXPECT_EQ(bytes[i], 1) << "station " << i - 141 << " stays locked";
    // A mode given on the command line is only for this run: nothing about it was stored.
    std::ifstream settings(data / "settings.txt");
    const std::string stored{std::istreambuf_iterator<char>(settings), {}};
    for (const char* key : {"tapToCarry", "shortRounds"}) EXPECT_EQ(stored.find(key), std::string::npos) << stored;
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeJourney,
                         ::testing::Values(Mode{"Drag", ""}, Mode{"TapToCarry", " --tap-to-carry"},
                                           Mode{"ShortRounds", " --short-rounds"}),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return std::string(mode.param.name); });

}  // namespace
}  // namespace aj
