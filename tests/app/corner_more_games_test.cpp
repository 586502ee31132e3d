// The grown-ups' corner's way into the more-games panel, in the real menu: there only while the
// menu's button is, once the probe has found the network, and the panel opens over the corner,
// which is still there when it closes.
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

TEST(CornerMoreGames, TheEntryIsThereOnlyOnceTheProbeFindsTheNetworkAndOpensThePanelOverTheCorner) {
    test::LoopbackServer server;
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>airport-ok</html>", "text/html");
    });
    server.routes().Get("/captive", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>please log in</html>", "text/html");
    });
    server.routes().Get("/more_games/more.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[]", "application/json");
    });
    server.start();

    struct Case {
        const char* what;
        std::string probe;  ///< empty: no service set
        bool shown;
    };
    const Case cases[] = {
        {"no service", "", false},
        {"network there", server.url("/probe"), true},
        {"probe page without its marker", server.url("/captive"), false},
        {"probe page missing", server.url("/gone"), false},
        {"probe host unreachable", "http://127.0.0.1:1/probe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SceneHarness h;
        if (!c.probe.empty()) {
            Settings& s = h.world().system<Storage>().settings();
            s.setText(OnlineSettings::kServiceKey, server.base());
            s.setText(OnlineSettings::kProbeKey, c.probe);
            s.setText(OnlineSettings::kMarkerKey, "airport-ok");
        }
        WebClient& web = h.world().system<WebClient>();
        web.setFrameWaitMs(5);
        h.load("Main");
        h.frame();
        GameObject& corner = h.get("Canvas/Corner");
        corner.setActive(true);  // as the question does after the right answers
        EXPECT_FALSE(h.get("Canvas/Corner/MoreGames").activeSelf()) << "hidden until the probe has answered";
        for (int i = 0; i < 400 && (web.pending() > 0 || (c.shown && !h.get("Canvas/MoreButton").activeSelf())); ++i)
            h.frame();
        h.frame();
        EXPECT_EQ(h.get("Canvas/MoreButton").activeSelf(), c.shown);
        EXPECT_EQ(h.get("Canvas/Corner/MoreGames").activeSelf(), c.shown) << "the corner's entry follows the button";
        if (!c.shown) continue;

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
