// The grown-ups' corner's way into the more-games panel, in the real menu: there only while a
// service is set, and the panel opens over the corner, which is still there when it closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "online/loopback_server.h"
#include "online/online_settings.h"
#include "platform/core/game_object.h"
#include "platform/net/web_client.h"
#include "platform/storage/settings.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_harness.h"
#include "support/tap_ui.h"

namespace aj {
namespace {

/// Position among its siblings: a later sibling draws on top.
long drawOrder(const GameObject& o) {
    const auto& siblings = o.parent()->children();
    return std::find(siblings.begin(), siblings.end(), &o) - siblings.begin();
}

TEST(CornerMoreGames, TheEntryIsThereOnlyWithAServiceAndOpensThePanelOverTheCorner) {
    test::LoopbackServer server;
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>airport-ok</html>", "text/html");
    });
    server.routes().Get("/more_games/more.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[]", "application/json");
    });
    server.start();

    for (const bool service : {false, true}) {
        SCOPED_TRACE(service ? "service set" : "no service");
        test::SceneHarness h;
        if (service) {
            Settings& s = h.world().system<Storage>().settings();
            s.setText(OnlineSettings::kServiceKey, server.base());
            s.setText(OnlineSettings::kProbeKey, server.url("/probe"));
            s.setText(OnlineSettings::kMarkerKey, "airport-ok");
        }
        h.world().system<WebClient>().setFrameWaitMs(5);
        h.load("Main");
        h.frame();
        GameObject& corner = h.get("Canvas/Corner");
        corner.setActive(true);  // as the question does after three right sums
        h.frame();
        EXPECT_EQ(h.get("Canvas/Corner/MoreGames").activeSelf(), service);
        if (!service) continue;

        tapUi(h, h.get("Canvas/Corner/MoreGames"));
        GameObject& panel = h.get("Canvas/MoreGamesPanel");
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_GT(drawOrder(panel), drawOrder(corner)) << "drawn over the corner";
        tapUi(h, h.get("Canvas/MoreGamesPanel/Close"));
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_TRUE(corner.activeSelf()) << "back in the corner";
    }
}

}  // namespace
}  // namespace aj
