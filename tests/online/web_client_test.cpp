// GET over loopback: what succeeds, what fails and how, and that no frame ever waits.
#include <gtest/gtest.h>

#include <chrono>

#include "online/loopback_server.h"
#include "platform/net/web_client.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::LoopbackServer;

// The tests share one server with fixed routes and step the harness by hand, because a request
// makes progress visible to its caller as frames run.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        r.Get("/404", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        r.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("error page", "text/plain");
        });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !server.release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        // This answer carries its length in a header, so a size limit can be applied before the
        // body is read.
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer announces no total length. The limit can be noticed only while the
            // 8 parts of 1024 bytes arrive, which tests a different path from /big.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string part(1024, 'y');
                for (int i = 0; i < 8; ++i) sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
        r.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        r.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Unlike /slow this has no time limit: it ends when the release flag is set, by the test
        // or by stopping the server.
        r.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            while (!server.release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("finally", "text/plain");
        });
        server.start();
    }

    /// Steps frames (each also waiting up to 5 ms for the network) until `r` is done.
    void finish(const WebRequest& r) {
        client().setFrameWaitMs(5);
        // Up to 2000 frames of at most 5 ms network wait, so a stuck request fails after some 10
        // seconds instead of hanging the run.
        for (int i = 0; i < 2000 && !r.isDone(); ++i) h.frame();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(r.isDone());
    }
    WebClient& client() { return h.world().system<WebClient>(); }

    LoopbackServer server;
    test::SceneHarness h;
};

// Success means that a whole answer was received, whatever its status: 404 and 500 succeed. An
// answer over the size limit fails although its status is 200, and a redirect that is not followed
// to an end fails with the 302 still readable.
TEST_F(WebClientTest, OutcomesOfOneGet) {
    struct Case {
        std::string path;
        WebRequestDef def;
        bool succeeded;
        int status;
        std::string body;
    };
    // The two limits differ in outcome. maxBytes turns a larger body into a failure, while
    // keepFirstBytes cuts it and still succeeds: 4096 bytes of x come back as 80.
    const std::vector<Case> cases = {
        {"/ok", {}, true, 200, "hello"},
        {"/404", {}, true, 404, ""},
        {"/500", {}, true, 500, "error page"},
        {"/big", {.maxBytes = 1000}, false, 200, ""},          // cut by its length header
        {"/big-chunked", {.maxBytes = 1000}, false, 200, ""},  // cut while reading
        {"/big", {.keepFirstBytes = 80}, true, 200, std::string(80, 'x')},
        {"/to-ok", {}, true, 200, "hello"},
        {"/to-file", {}, false, 302, ""},
        {"/loop", {}, false, 302, ""},
    };
    for (const auto& c : cases) {
        auto r = client().get(server.url(c.path), c.def);
        finish(*r);
        EXPECT_EQ(r->succeeded(), c.succeeded) << c.path << ": " << r->error();
        EXPECT_EQ(r->status(), c.status) << c.path;
        if (c.succeeded) {
            EXPECT_EQ(r->body(), c.body) << c.path;
        }
    }
}

TEST_F(WebClientTest, NoServerTimeOutsAndRefusedAddressesFail) {
    // Short enough to run out while /slow is still holding its answer.
    client().setTimeouts(1, 1);
    auto slow = client().get(server.url("/slow"));
    finish(*slow);
    EXPECT_FALSE(slow->succeeded());

    // Starting and stopping a server yields a port number that was just free, so the address is
    // well formed but the connection is refused.
    LoopbackServer closed;  // a port nobody listens on
    closed.start();
    const std::string gone = closed.url("/ok");
    closed.stop();
    auto none = client().get(gone);
    finish(*none);
    EXPECT_FALSE(none->succeeded());

    const size_t before = client().started();
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://a b/", "http://x/\"q", "ftp://x/"}) {
        // These addresses are refused inside get itself: the request is done before a single frame
        // has run, and the count of started requests does not move.
        auto r = client().get(bad);
        EXPECT_TRUE(r->isDone()) << bad;
        EXPECT_FALSE(r->succeeded()) << bad;
    }
    EXPECT_EQ(client().started(), before);
}

TEST_F(WebClientTest, FramesRunOnWhileTheServerHoldsItsAnswer) {
    auto r = client().get(server.url("/held"));
    // The frame wait is left unset here, so the 300 frames must pass without the pending request
    // holding them up.
    h.frames(300);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(client().pending(), 1u);
    server.release = true;
    finish(*r);
    EXPECT_EQ(r->body(), "finally");
}

TEST_F(WebClientTest, ARequestNobodyWaitsForIsDropped) {
    auto r = client().get(server.url("/held"));
    h.frame();
    // Gives up the test's handle. The next frame must clear the request from the pending count
    // although the server has still not answered.
    r.reset();
    h.frame();
    EXPECT_EQ(client().pending(), 0u);
    server.release = true;
}

}  // namespace
}  // namespace aj
