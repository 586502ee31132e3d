// Clouds, blinking eyes and the following camera, on a small fixture.
#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "shell/ambient/cloud_manager.h"
#include "shell/ambient/eye_blink.h"
#include "shell_support.h"

namespace aj::test {
namespace {

class Ambient : public ::testing::Test {
protected:
    void SetUp() override { h.loadFixture("shell/ambient.json"); }
    SceneHarness h;
};

TEST_F(Ambient, ACloudDriftsForeverWithinItsHeightBand) {
    GameObject& cloud = h.get("Cloud");
    const float band = 5, startX = -20, endX = 20;
    int passes = 0;  // jumps back to the start
    // The cloud rests at x -5 until its first drift, and a negative firstMove means that it has
    // not moved yet.
    float lastX = -5, firstMove = -1;
    // 60 frames a second for 240 seconds gives 14400 checks.
    for (int f = 0; f < 60 * 240; ++f) {
        h.frame();
        const Vec3 p = cloud.position();
        // Drifting goes to the right, so a step to the left of more than 1 can only be the jump
        // from the end back to the start.
        if (p.x < lastX - 1) ++passes;
        lastX = p.x;
        if (firstMove < 0 && p.x != -5) firstMove = h.world().time().timeSinceLevelLoad();
        if (p.y < band - 1.5f - 1e-3f || p.y > band + 1.5f + 1e-3f) ADD_FAILURE() << "y " << p.y << " at frame " << f;
        EXPECT_EQ(p.z, passes == 0 ? 2.0f : 0.0f) << "drifts keep the depth; re-entry takes startPos's";
        EXPECT_TRUE(cloud.child(0)->activeSelf() || cloud.child(1)->activeSelf()) << "a pass shows at least one shape";
        EXPECT_GE(p.x, startX - 1e-3f);
        EXPECT_LE(p.x, endX + 1e-3f);
    }
    EXPECT_GE(firstMove, 1.0f) << "the first drift waits 1 to 5 s";
    EXPECT_LE(firstMove, 5.1f);
    // Each pass: 10-15 s of drift and 2-8 s of rest, so 240 s hold between 10 and 20 passes.
    EXPECT_GE(passes, 10);
    // The slowest pass takes 23 s and the fastest 12 s; 240 / 23 is about 10.4 and 240 / 12 is 20.
    EXPECT_LE(passes, 20);
}

TEST_F(Ambient, CloudShapes) {
    auto* c = h.get("Cloud").get<CloudManager>();
    GameObject& a = *c->gameObject().child(0);
    GameObject& b = *c->gameObject().child(1);
    struct Case {
        int status;
        bool a, b;
    };
    for (const Case k :
         {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{-1, true, true}, Case{5, true, true}}) {
        // Shows both shapes first, so a shape found hidden afterwards was hidden by the status
        // under test and not by the case before it.
        c->CloudStatus(-1);
        c->CloudStatus(k.status);
        EXPECT_EQ(a.activeSelf(), k.a) << k.status;
        EXPECT_EQ(b.activeSelf(), k.b) << k.status;
    }
}

TEST_F(Ambient, EyesBlinkAndAlwaysReopenToTheirFullSize) {
    GameObject& left = h.get("LeftEye");
    GameObject& eye = h.get("Eye");
    std::vector<float> closings;
    bool wasClosed = false;
    for (int f = 0; f < 60 * 60; ++f) {
        h.frame();
        // The eye is 1 high when open and 0.2 when closed, so 0.5 separates the two states
        // clearly.
        const bool closed = left.localScale().y < 0.5f;
        // Only the change from open to closed is noted, so a blink lasting several frames counts
        // once.
        if (closed && !wasClosed) closings.push_back(h.world().time().timeSinceLevelLoad());
        if (!closed && wasClosed) {
            EXPECT_EQ(left.localScale(), (Vec3{1, 1, 1}));
            EXPECT_EQ(h.get("RightEye").localScale(), (Vec3{1, 1, 1}));
        }
        if (closed) {
            EXPECT_EQ(h.get("RightEye").localScale(), (Vec3{1, 0.2f, 1}));
        }
        wasClosed = closed;
    }
    // With at most 7.05 s before each closing, the eighth comes by 56.4 s, within the 60 s played.
    ASSERT_GE(closings.size(), 8u);
    EXPECT_GE(closings[0], 2.0f);
    EXPECT_LE(closings[0], 7.05f);
    for (size_t i = 1; i < closings.size(); ++i) {
        EXPECT_GE(closings[i] - closings[i - 1], 5.0f);
        // The extra 0.05 s allows three frames of delay on top of the longest pause.
        EXPECT_LE(closings[i] - closings[i - 1], 7.05f);
    }
    // The run may end in the middle of a blink, so either height is accepted.
    EXPECT_TRUE(eye.localScale() == (Vec3{1, 1, 1}) || eye.localScale() == (Vec3{1, 0.2f, 1}))
        << "a single eye scales itself";
}

TEST_F(Ambient, AFollowerTracksOnlyTheTargetsX) {
    GameObject& walker = h.get("Walker");
    GameObject& follower = h.get("Follower");
    // The walker moves on all three axes, so a follower that copied y or z would be caught. The
    // last ten frames check it at rest.
    moveTo(walker, {6, -4, 1}, {.duration = 1, .ease = Ease::Linear});
    for (int f = 0; f < 70; ++f) {
        h.frame();
        // The two must agree within the same frame, so the follower has to read the position after
        // the tween has moved it.
        EXPECT_FLOAT_EQ(follower.position().x, walker.position().x);
        EXPECT_EQ(follower.position().y, 2);
        EXPECT_EQ(follower.position().z, -10);
    }
}

}  // namespace
}  // namespace aj::test
