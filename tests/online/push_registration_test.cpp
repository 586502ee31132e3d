// Push registration with the stand-in client: what reaches the log, and what never does.
#include <gtest/gtest.h>

#include "platform/push/push_client.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

size_t linesWith(const std::string& fragment) {
    size_t n = 0;
    for (const auto& l : log().lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

TEST(PushRegistrationTest, AFailedCheckIsLoggedOnceByNameAndAGoodOneReadsTheDefaultInstance) {
    test::SceneHarness h;
    log().clearLines();
    h.loadFixture("online/push.json");
    h.frames(3);
    EXPECT_EQ(linesWith("could not resolve all dependencies: UnavailableMissing"), 1u);

    PushClient& client = h.world().system<PushClient>();
    client.setDependencyStatus(PushDependencyStatus::Available);
    h.loadFixture("online/push.json");  // a second start subscribes again
    h.frames(3);
    EXPECT_EQ(linesWith("could not resolve"), 1u);
    EXPECT_EQ(client.defaultInstanceReads(), 1);
    EXPECT_EQ(client.handlerCount(), 4u);
}

TEST(PushRegistrationTest, TokensStayOutOfTheLogAndSendersAreEscaped) {
    test::SceneHarness h;
    h.loadFixture("online/push.json");
    h.frame();
    log().clearLines();
    PushClient& client = h.world().system<PushClient>();
    client.injectToken("secret-token-123");
    client.injectMessage({"sender@example\nfake: line", {}});
    h.frames(2);
    EXPECT_EQ(linesWith("secret-token-123"), 0u);
    EXPECT_EQ(linesWith("registration token"), 1u);
    EXPECT_EQ(linesWith("Received a new message from: sender@example\\x0Afake: line"), 1u);

    // The handlers outlive the scene that registered them: events afterwards only log.
    h.get("Push").setActive(false);
    h.world().destroy(h.get("Push"));
    h.frame();
    client.injectMessage({"later", {}});
    h.frames(2);
    EXPECT_EQ(linesWith("Received a new message from: later"), 1u);
}

}  // namespace
}  // namespace aj
