// What a child sees around the counter tasks: praise the moment a right drop lands, the hand on
// the stamp that is right, the passport desk's tray kept clear of the announcer, the checked
// ticket marked done, one frame for every lost item, and passengers who stand, not stride.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "counter_support.h"
#include "interaction/character_layout.h"
#include "interaction/framed_picture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj::test {
namespace {

// Checks what is seen around the counter tasks: the sparkle after a drop, the path of the hand,
// the reach of the stamp tray, the mark on a checked ticket, the framing of lost items and the
// stance of waiting passengers. The tests build a scene, wait for a moment in the turn, and then
// either look once after a set time or sample frame after frame and keep the extremes. Frame loops
// count 60 frames to the second. The praise cases carry functions, not objects, because their
// scene does not exist until the loop builds it.
struct PraiseCase {
    const char* scene;
    int game;
    std::function<GameObject*(CounterScene&)> waitForTask;  ///< the thing to drop, once it can be
    std::function<Vec2(CounterScene&)> target;
};

// Looks at 0.1 s and again at 0.1 + 0.45 = 0.55 s after the drop, so the sparkle has to start
// quickly and also last past half a second.
TEST(CounterPraise, ARightDropSparklesWithinATenthOfASecondForHalfASecondOrMore) {
    const PraiseCase cases[] = {
        {"Check in", 0,
         [](CounterScene& s) {
             auto& g = s.game<CheckInGameManager>();
             s.runUntil([&] {
                 GameObject* t = g.currentTicket();
                 return t && !g.disableInput && !isTweening(*t);
             });
             return g.currentTicket();
         },
         [](CounterScene& s) { return s.h().get("makina").position().xy(); }},
        {"Lost Found Scene", 8,
         [](CounterScene& s) {
             auto& g = s.game<LostFoundGameManager>();
             // A bubble that has not begun to grow is not tweening either, so its scale must be
             // close to full as well.
             s.runUntil([&] { return !isTweening(*g.buble) && g.buble->localScale().y > 0.99f; });
             return g.items[static_cast<size_t>(g.itemIndex)];
         },
         [](CounterScene& s) { return s.game<LostFoundGameManager>().buble->position().xy(); }},
    };
    for (const PraiseCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new scene for each case, so that the first sparkle cannot carry over into the second.
        CounterScene s{c.scene, c.game};
        GameObject* thing = c.waitForTask(s);
        ASSERT_NE(thing, nullptr);
        auto* sparkle = s.h().get("Praise").get<ParticleBurst>();
        ASSERT_NE(sparkle, nullptr);
        // Quiet before the drop, so that sparkling afterwards can be put down to the drop.
        EXPECT_FALSE(sparkle->isPlaying());
        s.dragFromTo(*thing, c.target(s));
        s.h().run(0.1);
        EXPECT_TRUE(sparkle->isPlaying()) << "seen at once";
        s.h().run(0.45);
        EXPECT_TRUE(sparkle->isPlaying()) << "and long enough to see";
    }
}

TEST(CounterPraise, AWrongItemOnTheBubbleDoesNotSparkle) {
    CounterScene s{"Lost Found Scene", 8};
    auto& g = s.game<LostFoundGameManager>();
    s.runUntil([&] { return !isTweening(*g.buble) && g.buble->localScale().y > 0.99f; });
    // Takes item 0, or item 1 when 0 is the one asked for, so it differs from the right item
    // whichever the seed picks.
    GameObject* wrong = g.items[static_cast<size_t>(g.itemIndex == 0 ? 1 : 0)];
    s.dragFromTo(*wrong, g.buble->position().xy());
    // The same 0.1 s at which a right drop is already sparkling; looking sooner would prove less.
    s.h().run(0.1);
    EXPECT_FALSE(s.h().get("Praise").get<ParticleBurst>()->isPlaying());
}

TEST(PassportDesk, TheHandStartsEachLoopOnTheStampThePageAsksFor) {
    // Different seeds serve the passengers in different orders, so pages ask for different stamps.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CounterScene s{"Passport Check Scene", 1, seed};
        auto& g = s.game<PassportMatchingGameManager>();
        GameObject& hand = s.h().get("TutorialHand");
        s.runUntil([&] { return !g.disableInput; });
        // The page's first child has the name of the stamp it asks for, and the tray holds a stamp
        // of that same name. Renaming one of the two makes the lookup on the next line fail.
        const std::string asked = g.currentPage()->child(0)->name();
        const Vec3 stamp = g.stampPanel->findChild(asked)->position();
        EXPECT_TRUE(near(hand.position(), stamp, 0.15f)) << "starts on " << asked;
        // Looping, it only ever travels the way from that stamp to the page.
        const Vec2 from = stamp.xy(), to = g.stampBottomPosition->position().xy();
        // The furthest the hand strays from the straight line between stamp and page, over 3 s of
        // frames.
        float offTheWay = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            s.h().frame();
            const Vec2 p = hand.position().xy(), d = to - from;
            // Projects the hand onto the line and clamps to its ends, so overshooting an end
            // counts as straying. On a way from (0, 0) to (4, 0), a hand at (5, 0) gives 1.25,
            // clamped to 1, and is 1 off; at (2, 0.1) it is 0.1 off and within the limit. The
            // stamp and the page position must differ, or this divides by zero.
            const float t =
                std::clamp(((p.x - from.x) * d.x + (p.y - from.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
            offTheWay = std::max(offTheWay, std::hypot(p.x - from.x - t * d.x, p.y - from.y - t * d.y));
        }
        EXPECT_LT(offTheWay, 0.15f);
    }
}

TEST(PassportDesk, TheStampTrayNeverCrossesTheAnnouncer) {
    CounterScene s{"Passport Check Scene", 1};
    auto& g = s.game<PassportMatchingGameManager>();
    GameObject& panel = *g.stampPanel;
    // The announcer's left edge is taken as 1.5 units left of its centre.
    const float announcerLeft = s.h().get("Announcer").position().x - 1.5f;
    // At 100 pixels to the unit, 1100 px is 11 units, so half is 5.5, times the tray's scale in
    // the world.
    const float halfWidth = 5.5f * panel.lossyScale().x;  // the tray is 1100 px wide
    // Starts far to the left of the scene, so the first frame replaces it.
    float furthestRight = -100;
    // Through the first turn: in, stamped, out, and in again for the next passenger.
    s.runUntil([&] { return !g.disableInput; });
    // The page's first child serves twice: its name picks the stamp and its position is where the
    // stamp goes. A right drop is needed, or the tray would not leave and come back.
    s.dragFromTo(*g.stampPanel->findChild(g.currentPage()->child(0)->name()),
                 g.currentPage()->child(0)->position().xy());
    // 14 s, checked frame by frame, because the tray could cross the announcer in the middle of a
    // slide and stand clear at both ends.
    for (int f = 0; f < 60 * 14; ++f) {
        s.h().frame();
        furthestRight = std::max(furthestRight, panel.position().x + halfWidth);
    }
    EXPECT_LT(furthestRight, announcerLeft);
}

TEST(CheckInTicket, TheTicketComesBackFromTheMachineMarkedDone) {
    CounterScene s{"Check in", 0};
    auto& g = s.game<CheckInGameManager>();
    s.runUntil([&] {
        GameObject* t = g.currentTicket();
        return t && !g.disableInput && !isTweening(*t);
    });
    GameObject& ticket = *g.currentTicket();
    GameObject& done = *ticket.child(0);
    EXPECT_FALSE(done.activeSelf()) << "a ticket to post looks plain";
    s.dragFromTo(ticket, s.h().get("makina").position().xy());
    // The ticket is out of the machine 4 s after the drop. 3.9 s looks just before that and the
    // further 0.2 s just after, which pins the mark to the moment it comes out.
    s.h().run(3.9);
    EXPECT_FALSE(done.activeSelf()) << "still in the machine";
    s.h().run(0.2);
    EXPECT_TRUE(done.activeSelf()) << "handed back";
}

// The item itself carries the tile and its first child the framed picture, so items with pictures
// of different shapes still look alike in the row.
TEST(LostFoundRow, EveryItemLiesOnTheSameTileWithItsPictureFramed) {
    CounterScene s{"Lost Found Scene", 8};
    for (GameObject* item : s.game<LostFoundGameManager>().items) {
        SCOPED_TRACE(item->name());
        EXPECT_EQ(item->get<SpriteRenderer>()->sprite.name, "item_tile");
        ASSERT_NE(item->child(0), nullptr);
        EXPECT_NE(item->child(0)->get<FramedPicture>(), nullptr);
    }
}

// Looks at the last passenger in the line, who is still waiting while the first turn is under way.
TEST(WaitingLine, PassengersStandingInLineFaceTheViewerAndBreathe) {
    struct Case {
        const char* scene;
        int game;
        float standing;  // seconds: the line has walked in and the first turn begun
        std::function<GameObject*(CounterScene&)> last;
    };
    const Case cases[] = {
        {"Check in", 0, 6, [](CounterScene& s) { return s.game<CheckInGameManager>().characters.back(); }},
        {"Passport Check Scene", 1, 7,
         [](CounterScene& s) { return s.game<PassportMatchingGameManager>().characters.back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        CounterScene s{c.scene, c.game};
        s.h().run(c.standing);
        GameObject& waiting = *c.last(s);
        // Pose 1 is the one shown in the line; the check-in counter switches a passenger to pose 0
        // for the walk to the desk.
        GameObject& pose = *characterPose(&waiting, 1);
        ASSERT_TRUE(pose.activeSelf());
        EXPECT_FALSE(poseWalks(&waiting, 1));
        EXPECT_NE(pose.get<SpriteRenderer>()->sprite.name.find("_front"), std::string::npos)
            << "standing facing the viewer, not mid-step";
        // Started beyond what the scale can reach, so the first frame sets both.
        float low = 10, high = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            s.h().frame();
            low = std::min(low, pose.localScale().y);
            high = std::max(high, pose.localScale().y);
        }
        // Breathing shows as a change in the pose's height; over 3 s the highest and lowest y
        // scale must differ by more than 0.01. A frozen pose gives 0.
        EXPECT_GT(high - low, 0.01f) << "it breathes";
    }
}

}  // namespace
}  // namespace aj::test
