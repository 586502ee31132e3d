// The more-games panel against a loopback service: probe, catalog, icons, links, and every way
// they can go wrong without the child seeing an error.
#include <gtest/gtest.h>

#include "online/loopback_server.h"
#include "online/more_games_checker.h"
#include "online/online_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/link_opener.h"
#include "platform/net/web_client.h"
#include "platform/storage/storage.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::LoopbackServer;

// Drives the more-games panel end to end: a loopback server plays the service while the scene
// harness loads the panel's fixture and steps frames. A test sets the probe page and catalog text,
// calls configure to write the server's addresses into the settings, then opens the panel and
// looks at its button, entries, log and opened links. The route handlers read the fixture's
// members when a request arrives, so one test can change the answers and open the panel again.
constexpr const char* kMarker = "airport-ok";

// Copies the whole byte sequence each time, so a multi-byte letter stays intact.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string game(const std::string& id, const std::string& name, const std::string& icon, const std::string& link) {
    return R"({"id":")" + id + R"(","name":")" + name + R"(","icon":")" + icon + R"(","android":")" + link + R"("})";
}

class MoreGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/probe",
              [this](const httplib::Request&, httplib::Response& res) { res.set_content(probePage, "text/html"); });
        r.Get("/more_games/more.php", [this](const httplib::Request&, httplib::Response& res) {
            // The number of this request, counted from 1. Setting catalogHits back to 0 makes the
            // next request count as a first one again.
            const int n = ++catalogHits;
            // Applies to every request after the first, until the count is reset.
            if (n > 1 && failSecond) {
                res.status = 500;
                return;
            }
            // An empty secondCatalog means later requests get the same body as the first.
            res.set_content(n > 1 && !secondCatalog.empty() ? secondCatalog : catalog, "application/json");
        });
        r.Get("/icon.png",
              [](const httplib::Request&, httplib::Response& res) { res.set_content(test::kTinyPng, "image/png"); });
        r.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::kHugePngHeader, "image/png");
        });
        // The content type claims a picture but the bytes are text, so the header alone cannot
        // tell the panel that the icon is unusable.
        r.Get("/text.png",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
        // Holds the answer until release is set, for at most 300 waits of 10 ms, about 3 seconds,
        // so a test that ends early cannot leave the server thread waiting forever.
        r.Get("/held.png", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !server.release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(test::kTinyPng, "image/png");
        });
        // Comes after the routes are in place. The port is known only from here on, so base() and
        // url() give usable addresses only afterwards.
        server.start();
    }

    // Call before opening the panel: without these settings it sends no request at all.
    void configure() {
        Settings& s = h.world().system<Storage>().settings();
        s.setText(OnlineSettings::kServiceKey, server.base());
        s.setText(OnlineSettings::kProbeKey, server.url("/probe"));
        s.setText(OnlineSettings::kMarkerKey, kMarker);
    }
    /// Loads the panel and steps frames, each waiting a little for the network, until `done`.
    template <class Done>
    void openUntil(Done done) {
        h.world().system<WebClient>().setFrameWaitMs(5);
        // Removes the panel of an earlier opening, so that a test which opens it repeatedly never
        // has two at once.
        clearScene();
        h.loadFixture("online/more_games.json");
        // Gives up quietly after 600 frames, so the caller has to check the outcome itself. If
        // every frame waits its full 5 ms, that is about 3 seconds.
        for (int i = 0; i < 600 && !done(); ++i) h.frame();
    }
    /// Leaves the panel as leaving the menu would: every object of the fixture goes.
    void clearScene() {
        // The first opening finds none of these, which is why each lookup is checked. The names
        // must match the root objects of the fixture.
        for (const char* root : {"Main Camera", "EventSystem", "Checker", "Canvas"})
            if (GameObject* o = h.find(root)) h.world().destroy(*o);
        // Runs a frame so the destroyed objects are dealt with before anything new is loaded.
        h.frame();
    }
    // The condition is never met, so all 600 frames run. This leaves time for the probe, both
    // catalog requests and the icons, and also shows that nothing turns up late.
    void openAndSettle() {
        openUntil([] { return false; });
    }
    // Look the checker up again after each opening; clearScene destroys the previous one.
    MoreGamesChecker& checker() { return *h.get("Checker").get<MoreGamesChecker>(); }
    bool buttonShown() { return h.get("Canvas/More").activeSelf(); }
    // Entries are named by their position in the catalog, counted from 0, not by game id.
    std::vector<std::string> entryNames() {
        std::vector<std::string> names;
        for (GameObject* e : checker().uiObjects) names.push_back(e->name());
        return names;
    }
    // Here i counts the entries built, not catalog positions: when the first two games are
    // skipped, label(0) belongs to the entry named "2". It must be below uiObjects.size().
    std::string label(size_t i) { return checker().uiObjects[i]->child(1)->get<Text>()->text; }
    // Gives "hand" while the placeholder is showing.
    std::string icon(size_t i) { return checker().uiObjects[i]->child(0)->child(0)->get<RawImage>()->texture.name; }
    // OpenLink takes no argument and works on the selected object, so select the entry first.
    void select(const std::string& entry) {
        h.get("EventSystem").get<EventSystem>()->setSelectedGameObject(&h.get(entry));
    }

    LoopbackServer server;
    test::SceneHarness h;
    std::string probePage = std::string("<html>") + kMarker + "</html>";
    std::string catalog;
    std::string secondCatalog;
    bool failSecond = false;
    // Atomic because the server's thread counts while the test's thread reads and resets it.
    std::atomic<int> catalogHits{0};
};

TEST_F(MoreGamesTest, NoSettingsNoRequestAndTheButtonStaysHidden) {
    openAndSettle();
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(h.world().system<WebClient>().started(), 0u);
}

// The marker must lie wholly within the first 80 characters. It is 10 long, so after 75 spaces it
// would fill characters 76 to 85 and is not accepted; after 60 four-byte letters it ends at
// character 70, though that is byte 250.
TEST_F(MoreGamesTest, ProbeDecidesTheButton) {
    struct Case {
        const char* what;
        std::string page;
        bool shown;
    } cases[] = {
        {"marker early", std::string("<!doctype html>") + kMarker, true},
        {"marker past character 80", std::string(81, ' ') + kMarker, false},
        {"marker straddling character 80", std::string(75, ' ') + kMarker, false},
        // Characters, not bytes: 40 two-byte letters are 80 bytes but 40 characters.
        {"marker after 40 two-byte letters", repeat("\xC3\xA9", 40) + kMarker, true},
        {"marker after 60 four-byte letters", repeat("\xF0\x9F\x9B\xAB", 60) + kMarker, true},
        {"marker past character 80 after two-byte letters", repeat("\xC3\xA9", 75) + kMarker, false},
        {"no marker", "<html>hello</html>", false},
    };
    for (const auto& c : cases) {
        probePage = c.page;
        // An empty catalog leaves the probe page as the only thing that differs between rows.
        catalog = "[]";
        configure();
        openAndSettle();
        EXPECT_EQ(buttonShown(), c.shown) << c.what;
    }
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    openAndSettle();
    EXPECT_FALSE(buttonShown()) << "404";
}

TEST_F(MoreGamesTest, EntriesSkipThisGameShowCapitalsAndTakeTheirIcons) {
    catalog = "[" + game("28", "airport", server.url("/icon.png"), "https://x.test/28") + "," +
              game("028", "again us", server.url("/icon.png"), "https://x.test/028") + "," +
              game("5", "istanbul kids", server.url("/icon.png"), "https://x.test/5") + "," +
              game("6", "\\u0131l\\u0131k", server.url("/text.png"), "https://x.test/6") + "," +
              game("7", "big", server.url("/huge.png"), "https://x.test/7") + "," +
              game("8", "far", "file:///etc/passwd", "javascript:alert(1)") + "]";
    configure();
    openAndSettle();
    ASSERT_TRUE(buttonShown());
    // Ids "28" and "028" both read as 28, this game, so positions 0 and 1 get no entry and the
    // names start at "2".
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"2", "3", "4", "5"}));
    EXPECT_EQ(label(0),
              "\xC4\xB0STANBUL K\xC4\xB0"
              "DS");
    EXPECT_EQ(label(1), "ILIK");
    EXPECT_NE(icon(0), "hand");  // a real icon arrived
    EXPECT_EQ(icon(1), "hand");  // not a picture: the placeholder stays
    EXPECT_EQ(icon(2), "hand");  // declares 20000x20000
    EXPECT_EQ(icon(3), "hand");  // file: is never fetched
    // One opening of the panel asks for the catalog twice.
    EXPECT_EQ(catalogHits, 2);

    auto& opener = h.world().system<LinkOpener>();
    select("Canvas/Panel/2");
    checker().OpenLink();
    select("Canvas/Panel/5");
    checker().OpenLink();  // javascript: is not opened
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://x.test/5"}));
    // With nothing selected OpenLink must do nothing, so the count stays at 1.
    h.get("EventSystem").get<EventSystem>()->setSelectedGameObject(nullptr);
    checker().OpenLink();
    EXPECT_EQ(opener.opened().size(), 1u);
}

TEST_F(MoreGamesTest, ATapOnAnEntryOpensItsLink) {
    catalog = "[" + game("3", "one", server.url("/icon.png"), "https://x.test/one") + "]";
    configure();
    openAndSettle();
    // The entry sits at the canvas centre; on the harness's 2048x1536 screen that is (1024, 768).
    const Vec2 centre{1024, 768};
    // Press and release fall in separate frames, so the event system sees the pointer go down and
    // then up. Unlike the direct OpenLink calls, this covers the whole way from touch to link.
    h.world().pointer().press(centre);
    h.frame();
    h.world().pointer().release(centre);
    h.frame();
    EXPECT_EQ(h.world().system<LinkOpener>().opened(), (std::vector<std::string>{"https://x.test/one"}));
}

TEST_F(MoreGamesTest, BadCatalogsBuildNothingOrStopAtTheBadElement) {
    std::string many;  // 101 games, this one among them
    // The <= makes one game more than the cap. The reader drops the last, and id 28 among the rest
    // is this game, so kCatalogMaxGames - 1 entries are built.
    for (size_t i = 0; i <= kCatalogMaxGames; ++i)
        many += (i ? "," : "") + game(std::to_string(i), "g", "", "https://x.test/" + std::to_string(i));
    struct Case {
        const char* what;
        std::string body;
        size_t entries;
    } cases[] = {
        {"not JSON", "<html>", 0},
        {"wrong shape", R"({"games":[]})", 0},
        {"bad element", "[" + game("1", "a", "", "") + R"(,{"id":"zz"},)" + game("2", "b", "", "") + "]", 1},
        {"empty", "[]", 0},
        {"over the cap", "[" + many + "]", kCatalogMaxGames - 1},
    };
    for (const auto& c : cases) {
        catalog = c.body;
        catalogHits = 0;
        // Clears the lines of earlier rows, so the log checks below see this row alone.
        log().clearLines();
        configure();
        openAndSettle();
        // The button depends on the probe, not the catalog, so it shows even when no entry can be
        // built.
        EXPECT_TRUE(buttonShown()) << c.what;
        EXPECT_EQ(checker().uiObjects.size(), c.entries) << c.what;
        EXPECT_EQ(h.logContains("the cap was reached"), c.entries == kCatalogMaxGames - 1) << c.what;
        EXPECT_EQ(h.logContains("unusable element"), std::string(c.what) == "bad element") << c.what;
    }
}

// The second answer first lists other games, then fails with status 500. In both cases entry 0
// must keep the link from the first answer.
TEST_F(MoreGamesTest, ASecondCatalogThatDiffersOrFailsKeepsTheFirst) {
    catalog = "[" + game("3", "one", server.url("/icon.png"), "https://x.test/one") + "]";
    secondCatalog = "[" + game("9", "other", server.url("/icon.png"), "https://x.test/other") + "," +
                    game("10", "more", server.url("/icon.png"), "https://x.test/more") + "]";
    configure();
    openAndSettle();
    select("Canvas/Panel/0");
    checker().OpenLink();
    EXPECT_EQ(h.world().system<LinkOpener>().opened().back(), "https://x.test/one");
    EXPECT_NE(icon(0), "hand");

    failSecond = true;
    // Restarts the count so the reopened panel gets its first catalog and only the following
    // request fails.
    catalogHits = 0;
    openAndSettle();
    select("Canvas/Panel/0");
    checker().OpenLink();
    EXPECT_EQ(h.world().system<LinkOpener>().opened().back(), "https://x.test/one");
}

TEST_F(MoreGamesTest, LeavingTheSceneMidDownloadIsQuiet) {
    catalog = "[" + game("3", "one", server.url("/held.png"), "https://x.test/one") + "]";
    configure();
    // One pending request could also be the probe, so the hit count makes sure both catalog
    // requests have reached the server.
    openUntil([&] { return h.world().system<WebClient>().pending() == 1 && catalogHits == 2; });
    clearScene();  // the panel and its downloads go
    // The server is still holding the icon here, so the count should fall to zero because the
    // panel has gone, not because an answer came.
    for (int i = 0; i < 10 && h.world().system<WebClient>().pending() > 0; ++i) h.frame();
    EXPECT_EQ(h.world().system<WebClient>().pending(), 0u);
    // Lets the held handler finish now instead of waiting out its 3 seconds.
    server.release = true;
}

}  // namespace
}  // namespace aj
