// The menu run headless against a loopback service, as a grown-up's setting would have it: the
// probe, both catalog downloads and the icons go out for real, links are only recorded, and the
// run ends normally.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "online/loopback_server.h"

namespace aj {
namespace {

TEST(MenuOnlineRunTest, HeadlessMenuMakesEveryRequestAndExitsNormally) {
    test::LoopbackServer server;
    std::atomic<int> probes{0}, catalogs{0}, icons{0};
    auto& r = server.routes();
    r.Get("/probe", [&](const httplib::Request&, httplib::Response& res) {
        ++probes;
        res.set_content("<html>airport-ok</html>", "text/html");
    });
    r.Get("/more_games/more.php", [&](const httplib::Request&, httplib::Response& res) {
        ++catalogs;
        res.set_content(R"([{"id":"28","name":"us","icon":")" + server.url("/i.png") +
                            R"(","android":"https://x.test/28"},
                           {"id":"4","name":"kids","icon":")" +
                            server.url("/i.png") + R"(","android":"https://x.test/4"}])",
                        "application/json");
    });
    r.Get("/i.png", [&](const httplib::Request&, httplib::Response& res) {
        ++icons;
        res.set_content(test::kTinyPng, "image/png");
    });
    server.start();

    const auto data = std::filesystem::temp_directory_path() / ("aj-online-run-" + std::to_string(::getpid()));
    const std::string cmd = std::string(AJ_TEST_GAME_BINARY) + " --headless --scene Main --seconds 8 --data-dir " +
                            data.string() + " --service " + server.base() + " --probe " + server.url("/probe") +
                            " --probe-marker airport-ok > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    std::filesystem::remove_all(data);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(catalogs, 2);
    EXPECT_EQ(icons, 1);  // this game's own entry is never shown, so its icon is not fetched
}

}  // namespace
}  // namespace aj
