// The log file as a grown-up reads it back: each line with its time, none of them huge.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "platform/core/log.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(LogFile, EveryLineCarriesItsTime) {
    test::SceneHarness h;
    const auto file = h.dataDir() / "game.log";
    log().setFile(file.string());
    log().info("first");
    log().warning("second");
    log().setFile("");
    std::ifstream in(file);
    std::string line;
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (info: first|warning: second))");
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 2);
}

TEST(LogFile, ALineIsCutToAFewKilobytesWhateverItHolds) {
    log().clearLines();
    log().warning("name " + std::string(200 << 20, 'n'));
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_LT(log().lines().back().size(), 4200u);
    EXPECT_NE(log().lines().back().find("(209715205 bytes)"), std::string::npos);
}

}  // namespace
}  // namespace aj
