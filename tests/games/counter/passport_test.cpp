// Passport control played through the pointer: the desk opening, stamping, wrong stamps, a stamp
// caught by the closing panel, and the whole game to the level map.
#include <gtest/gtest.h>

#include <algorithm>

#include "counter_support.h"
#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

// Plays passport control by dragging stamps from the panel onto the page on the desk, and follows
// each turn through the manager's input flag, the panel's tween and the scene's marker positions.
// The page decides which stamp is right: its drop target carries that stamp's name, so the helpers
// look everything up from the current page. They therefore change their answer when the turn does,
// and a test that looks back at an earlier page or stamp keeps its own reference. Stamping has to
// wait for waitForDesk, as the passport and panel are away before that.
class Passport : public ::testing::Test {
protected:
    CounterScene s{"Passport Check Scene", 1};
    PassportMatchingGameManager& game = s.game<PassportMatchingGameManager>();
    GameObject& panel = s.h().get("StampPanel");

    // Looks only among the panel's own children, so the stamp has to be in the panel when this is
    // called.
    GameObject& stamp(const std::string& name) { return *panel.findChild(name); }
    /// The current page's drop target; its name is the stamp the page asks for.
    GameObject& target() { return *game.currentPage()->child(0); }
    // The mark is always there as an object; whether its sprite renderer is enabled tells if the
    // page has been stamped.
    GameObject& mark() { return *target().child(0); }
    // Wrong is judged against the current page, so the same stamp can be right one turn later.
    GameObject& wrongStamp() {
        for (GameObject* c : panel.children())
            if (c->name() != target().name()) return *c;
        return *panel.child(0);
    }
    /// Waits until the desk is open for stamping; the time it opened.
    double waitForDesk() {
        // The input flag alone is not enough: after a right stamp, input stays on until the panel
        // has gone, so a moving panel has to be ruled out too.
        s.runUntil([&] { return !game.disableInput && !isTweening(panel); });
        return s.now();
    }
    void stampWith(GameObject& st) { s.dragFromTo(st, target().position().xy()); }
};

TEST_F(Passport, ThePageWaitsInThePassportAndTheDeskOpensOnceThePassengerStands) {
    // Just past the 1 s start, long before the passport arrives, to show that the page is already
    // chosen.
    s.h().run(1.1);
    GameObject& page = s.h().get("Passport/Page_girl");
    EXPECT_EQ(game.currentPage(), &page) << "the first passenger's ID is 1";
    EXPECT_TRUE(page.activeSelf()) << "shown by the start sequence, while the passport is away";
    EXPECT_EQ(
        std::count_if(game.passportSet.begin(), game.passportSet.end(), [](GameObject* p) { return p->activeSelf(); }),
        1);

    const double open = waitForDesk();
    // 1 s start, 5 s to the first turn, 4 s walk, 1 s passport, 1 s panel.
    EXPECT_NEAR(open, 12, 0.1);
    EXPECT_TRUE(near(game.passport->position(), s.h().get("Marks/PassportOnDesk").position()));
    EXPECT_TRUE(near(panel.position(), s.h().get("Marks/PanelIn").position()));
    EXPECT_FALSE(poseWalks(game.characters[0], 0)) << "the passenger stands";
    EXPECT_TRUE(s.h().get("TutorialHand").activeSelf());
}

TEST_F(Passport, TheRightStampComesDownOnThePageLeavesItsMarkAndTheDeskCloses) {
    waitForDesk();
    GameObject& st = stamp(target().name());
    // Kept relative to the panel, because the panel itself is away when the stamp's return is
    // checked.
    const Vec3 home = st.localPosition();
    // The burst and the child count are taken before the drop, since the burst is detached from
    // the stamp when it lands.
    GameObject* burst = st.child(0);
    const size_t bursts = st.childCount();
    stampWith(st);
    const double dropped = s.now();

    s.runUntil([&] { return near(st.position(), s.h().get("Marks/StampTop").position()); });
    EXPECT_NEAR(s.now() - dropped, 0.3, 0.05) << "lifted";
    s.runUntil([&] { return mark().get<SpriteRenderer>()->enabled(); });
    // 0.3 s up and 0.3 s down. The panel has gone 1 s later, at 1.6 s, and the page 2 s after
    // that, at 3.6 s.
    EXPECT_NEAR(s.now() - dropped, 0.6, 0.05) << "down on the page";
    EXPECT_EQ(burst->parent(), nullptr) << "the burst stays where the stamp came down";
    EXPECT_TRUE(burst->get<ParticleBurst>()->isPlaying());
    EXPECT_EQ(st.childCount(), bursts - 1);
    EXPECT_EQ(game.currentObject, nullptr);

    const std::vector<int> sounds = s.soundsSince(dropped);
    // Only the first sound is fixed here; the exact count of two is checked once the panel has
    // gone.
    ASSERT_GE(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], PassportMatchingGameManager::kStampSound);

    s.runUntil([&] { return game.disableInput; });
    EXPECT_NEAR(s.now() - dropped, 1.6, 0.05) << "input closes as the panel has gone";
    EXPECT_TRUE(near(panel.position(), s.h().get("Marks/PanelAway").position()));
    EXPECT_TRUE(near(st.localPosition(), home)) << "back on its pad";

    const std::vector<int> later = s.soundsSince(dropped);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_GE(later[1], 6);
    EXPECT_LE(later[1], 8);

    // Held by reference, because currentPage() already means the next passenger's page by the time
    // this one is hidden.
    GameObject& page = *game.currentPage();
    s.runUntil([&] { return !page.activeSelf(); });
    EXPECT_NEAR(s.now() - dropped, 3.6, 0.05);
    // The same path as target() and mark(), written out from the old page because those helpers
    // now follow the new one.
    EXPECT_TRUE(page.child(0)->child(0)->get<SpriteRenderer>()->enabled()) << "the mark stays on the page";
    EXPECT_TRUE(near(game.passport->position(), s.h().get("Marks/PassportAway").position()));
    EXPECT_TRUE(game.currentPage()->activeSelf()) << "the next passenger's page waits in the passport";
}

struct Miss {
    const char* what;
    bool onWrongPage;  ///< else on another stamp
};

TEST_F(Passport, AWrongStampPlaysTwoOrThreeAndNeverEndsTheTurnWhileOtherMissesAreSilent) {
    waitForDesk();
    GameObject& page = *game.currentPage();
    for (const Miss m : {Miss{"on the page", true}, Miss{"on another stamp", false}}) {
        SCOPED_TRACE(m.what);
        GameObject& st = wrongStamp();
        const Vec3 home = st.localPosition();
        // The second case drops the wrong stamp on the very stamp the page asks for, to show that
        // touching it in the panel counts for nothing.
        GameObject& onto = m.onWrongPage ? target() : stamp(target().name());
        const double at = s.now();
        s.dragFromTo(st, onto.position().xy());
        EXPECT_EQ(game.currentObject, nullptr) << "free to try again at once";
        s.h().run(1.1);
        EXPECT_TRUE(near(st.localPosition(), home));
        const std::vector<int> sounds = s.soundsSince(at);
        if (m.onWrongPage) {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_TRUE(sounds[0] == 2 || sounds[0] == 3) << sounds[0];
        } else {
            EXPECT_TRUE(sounds.empty());
        }
    }
    // Longer than the 3.6 s a right stamp needs to send its page away, so a turn ended by mistake
    // would show in the checks below.
    s.h().run(5);
    EXPECT_EQ(game.charactersIndex, 0);
    EXPECT_TRUE(page.activeSelf());
    EXPECT_FALSE(game.disableInput);
    EXPECT_TRUE(near(game.passport->position(), s.h().get("Marks/PassportOnDesk").position()));

    stampWith(stamp(target().name()));
    // The misses must not have blocked the turn: the right stamp still moves the game on.
    s.runUntil([&] { return game.charactersIndex == 1; });
}

TEST_F(Passport, AStampTakenAsThePanelLeavesFreezesAndFollowsTheFingerAgainNextTurn) {
    waitForDesk();
    GameObject& used = stamp(target().name());
    stampWith(used);
    // At 0.8 s the mark is made (0.6 s) but input is still on (until 1.6 s), so a stamp can still
    // be picked up.
    s.h().run(0.8);  // the panel is on its way out
    GameObject& caught = wrongStamp();
    const Vec3 home = caught.localPosition();
    s.h().press(caught.position().xy());
    ASSERT_EQ(game.currentObject, &caught);
    s.h().dragTo({0, -3}, 0.3);
    s.runUntil([&] { return game.disableInput; });
    // A world position, unlike home: the held stamp must stay here while the panel travels away
    // and back.
    const Vec3 frozen = caught.position();

    // Input is off: the finger wanders, the panel leaves and comes back, the stamp stays put.
    s.h().dragTo({5, 2}, 0.5);
    // This spans the rest of the turn and the next passenger's arrival, hence the longer limit.
    s.runUntil([&] { return !game.disableInput; }, 20);
    EXPECT_TRUE(near(caught.position(), frozen));
    EXPECT_EQ(game.currentObject, &caught);

    s.h().dragTo({-1, 1}, 0.3);
    EXPECT_TRUE(near(caught.position(), {-1, 1, 0}, 0.05)) << "follows again";
    s.h().release({3, 3});  // over nothing: back to its pad in the panel
    s.h().run(1.1);
    // The stamp must be the panel's child again, or its local position could not be compared with
    // home.
    EXPECT_EQ(caught.parent(), &panel);
    EXPECT_TRUE(near(caught.localPosition(), home));
}

TEST_F(Passport, FourPassportsStampedAndTheMapThenMarksTheGameAndOpensTheWeightCheck) {
    GameObject& deskFront = s.h().get("Marks/DeskFront");
    double lastDrop = 0;
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        GameObject& passenger = *game.characters[static_cast<size_t>(turn)];
        // Waiting for this passenger's own walk comes first: input stays on for 1.6 s after a
        // drop, so waitForDesk by itself could answer for the desk of the turn before.
        s.runUntil([&] { return poseWalks(&passenger, 0); });
        const double walkStart = s.now();
        s.runUntil([&] { return near(passenger.position(), deskFront.position()); });
        EXPECT_NEAR(s.now() - walkStart, 4, 0.05) << "the walk to the desk";
        waitForDesk();
        // ID numbers start at 1 and the page list at 0, so ID 1 uses passportSet[0].
        EXPECT_EQ(game.currentPage(), game.passportSet[static_cast<size_t>(idNumberOf(&passenger) - 1)]);
        stampWith(stamp(target().name()));
        lastDrop = s.now();
    }
    s.runUntil([&] { return journeyOf(s.world()).levelComp; });
    const double endStarted = s.now();
    // Here the level is completed only when the last page has gone, not at the drop, so the 2 s
    // and 15 s below count from that point; the map comes about 18.6 s after the last stamp.
    EXPECT_NEAR(endStarted - lastDrop, 3.6, 0.05);
    s.runUntil([&] { return s.h().get("Balloons").activeSelf(); });
    EXPECT_NEAR(s.now() - endStarted, 2, 0.05);
    EXPECT_EQ(s.soundsSince(s.now() - 0.02).back(), 4) << "the completion sound";
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(s.now() - endStarted, 15, 0.05);
    s.expectMapMarked(1);
}

}  // namespace
}  // namespace aj::test
