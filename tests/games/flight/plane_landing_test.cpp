// The plane landing played through the pointer: the opening and the tutorial, the landing rule
// (right place, wrong place, nowhere, another plane, a colour's seventh), planes held as their
// flight ends, the end at the last colour's sixth landing (second in short rounds), and the whole
// game to the level map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/flight/plane_landing_manager.h"
#include "games/station_scene.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/flow/journey.h"
#include "shell/flow/stations.h"
#include "shell/settings/short_rounds.h"

namespace aj::test {
namespace {

// kGame goes into the journey as the station just entered, before the scene loads, and
// expectMapMarked looks up the same index once the map is back.
constexpr int kGame = gameIndexOf(Station::PlaneLanding);
// The names must match those of the places exactly: colourOf and place both look a colour up by
// this text. The order carries no meaning.
const char* const kColours[] = {"Blue", "Red", "Yellow", "Green", "Grey", "White"};

// Adds to StationScene what these tests need: finding places by colour, spotting launched planes
// and playing drops through the pointer. The accessors look their object up at each call, so
// game() follows a scene load, while a reference taken before the load still belongs to the old
// scene.
class LandingScene {
public:
    // The lambda runs after the journey is set up and before the scene loads, so the manager finds
    // the tutorial flag and the short-rounds switch in place when it starts. Setting them after
    // construction would come too late for the opening.
    explicit LandingScene(bool tutorialDone = false, uint64_t seed = 7, bool shortRounds = false) {
        s = std::make_unique<StationScene>(sceneOf(Station::PlaneLanding), kGame, seed, [=](World& w) {
            tutoDoneOf<PlaneLandingManager>(w) = tutorialDone;
            if (shortRounds) kShortRounds.store(w, true);
        });
    }

    std::unique_ptr<StationScene> s;
    PlaneLandingManager& game() { return s->game<PlaneLandingManager>(); }
    SceneHarness& h() { return s->h(); }
    double now() { return s->now(); }
    // Seconds from the scene's start until the first plane may move: the length of clip 2 less 4,
    // so a clip of 4.8 s gives 0.8.
    float intro() { return h().get("GameManager").get<SoundManager>()->ClipLength(2) - 4; }

    // An unknown name fails the test without stopping it, and the first place is returned only to
    // keep the reference valid. Checks that follow such a failure say nothing about the wanted
    // colour.
    GameObject& place(const std::string& colour) {
        for (GameObject* p : game().slots)
            if (p->name() == colour) return *p;
        ADD_FAILURE() << "no place named " << colour;
        return *game().slots.front();
    }
    /// Launched planes still in the scene (roots whose child 0 is catchable), oldest first.
    std::vector<GameObject*> flying() {
        std::vector<GameObject*> out;
        for (GameObject* root : s->world().roots())
            if (root != game().tutoPlane && root->child(0) && idOf(root->child(0)) == IdValue::Pickable) out.push_back(root);
        return out;
    }
    /// Waits for a plane launched from now on and lets it fly into view; its catchable child.
    GameObject& nextPlane(double intoFlight = 2.2) {
        // The count is taken on entry, so planes already aloft do not end the wait. Roots are
        // listed oldest first, which makes back() the newcomer.
        const size_t before = flying().size();
        s->runUntil([&] { return flying().size() > before; });
        GameObject& root = *flying().back();
        h().run(intoFlight);
        return *root.child(0);
    }
    /// Catches `plane` at its pivot, carries it to `to` and lets go there.
    void drop(GameObject& plane, Vec2 to) {
        // The position is read at the moment of the press because the plane moves on with every
        // frame; one remembered from earlier could miss it.
        h().press(plane.position().xy());
        h().dragTo(to, 0.2);
        h().release();
    }
    void dropOn(GameObject& plane, const std::string& colour) { drop(plane, place(colour).position().xy()); }
    // A spot at 0 is still empty; one at 1 fully shows its parked plane.
    float alpha(const GameObject& spot) { return spot.get<SpriteRenderer>()->color.a; }
    /// Ends the tutorial by hand: as if the first plane had landed.
    void skipTutorial() {
        // A plane without a tween may also be one that has not set out yet. Only together with x >
        // -10 does it mean that the plane has flown in and arrived.
        s->runUntil([&] { return !isTweening(*game().tutoPlane) && game().tutoPlane->position().x > -10; });
        dropOn(*game().tutoPlane->child(0), "Blue");
    }
};

// The sorted copy proves that the six colours are all there whatever their order, while the
// unsorted names go into `orders` to show that the order varies.
TEST(PlaneLandingScene, PlacesTakeTheShuffledPicturesAndTheirNamesAndEveryColourHasAPlane) {
    std::set<std::vector<std::string>> orders;
    // Two different orders among the four seeds are enough, so two seeds that happen to shuffle
    // alike do not fail the test.
    for (uint64_t seed : {1, 2, 3, 4}) {
        LandingScene l{false, seed};
        std::vector<std::string> names;
        for (GameObject* p : l.game().slots) {
            names.push_back(p->name());
            EXPECT_EQ(p->get<SpriteRenderer>()->sprite.name, p->name());
            EXPECT_EQ(idOf(p), IdValue::DropTarget);
            // One spot for each of the six landings a colour needs in a full game. All start
            // transparent, so the places look empty.
            ASSERT_EQ(p->childCount(), 6u);
            for (GameObject* spot : p->children()) EXPECT_EQ(l.alpha(*spot), 0) << spot->path();
        }
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"Blue", "Green", "Grey", "Red", "White", "Yellow"}));
        orders.insert(names);
        std::set<std::string> planeColours;
        // The set drops repeated names, so a size of 6 means that no colour is without a plane.
        for (GameObject* t : l.game().planes) {
            ASSERT_NE(t->child(0), nullptr);
            EXPECT_EQ(t->child(0)->position(), t->position()) << "the catchable child sits on its root";
            planeColours.insert(t->child(0)->name());
        }
        EXPECT_EQ(planeColours.size(), 6u);
    }
    EXPECT_GT(orders.size(), 1u) << "the colours change places from game to game";
}

TEST(PlaneLandingOpening, AnnouncesAtOneSecondThenTheTutorialPlaneFliesInAndTheHandPointsAtBlue) {
    LandingScene l;
    GameObject& tuto = *l.game().tutoPlane;
    GameObject& hand = l.h().get("TutorialHand");
    const Vec3 start = tuto.position();
    ASSERT_GT(l.intro(), 0) << "the opening is longer than 4 s";
    // Any change of position ends the wait, so `moved` is the first frame of the flight, and the
    // later timings count from it.
    l.s->runUntil([&] { return tuto.position() != start; });
    const double moved = l.now();
    EXPECT_NEAR(moved, l.intro(), 0.05) << "the opening's length minus 4 s";
    // This wait comes second because the plane sets out first. Had the sound already played, the
    // wait would end at once and now() would still be the time of the first movement, so the check
    // for 1 s also limits intro() to about a second.
    l.s->runUntil([&] { return !l.s->soundNumbers().empty(); });
    EXPECT_NEAR(l.now(), 1, 0.05);
    EXPECT_EQ(l.s->soundNumbers(), std::vector<int>{2});

    const Vec3 goal = l.game().tutoPos->position();
    l.s->runUntil([&] { return hand.activeSelf(); });
    // The hand appears on arrival, so the time since the start is the straight distance divided by
    // the speed: 15 units would take 3 s.
    EXPECT_NEAR(l.now() - moved, distance(start, goal) / 5, 0.05) << "5 units a second";
    EXPECT_TRUE(near(tuto.position(), goal));
    const Vec3 blue = l.place("Blue").position();
    const float before = distance(hand.position(), blue);
    l.h().run(0.5);
    // At 5 units a second the gap closes by 2.5 in half a second only if the hand heads straight
    // for Blue; a slanting course would close less.
    EXPECT_NEAR(before - distance(hand.position(), blue), 2.5, 0.1) << "towards the place named Blue";
    // A full crossing on top of the half second already run: a hand that stopped at Blue would now
    // be on it, while one that starts over is under way again.
    l.h().run(distance(goal, blue) / 5);
    EXPECT_GT(distance(hand.position(), blue), 0.5) << "and again from the start";

    l.h().run(10);
    // landPlane is what lets launches begin. Ten more idle seconds must not set it, as only a
    // landing ends the tutorial.
    EXPECT_FALSE(l.game().landPlane);
    EXPECT_TRUE(l.flying().empty()) << "no launches before the first landing";
}

// One early catch of the tutorial plane. The name becomes the test's suffix, and the time counts
// from the plane's own start, not from the scene's.
struct EarlyCatch {
    const char* name;
    double caughtAfterStart;  ///< seconds of the tutorial plane's flight before the catch
    bool ontoOtherColour;     ///< let go on a wrong place (else over the empty sky)
};

class TutorialHand : public ::testing::TestWithParam<EarlyCatch> {};

TEST_P(TutorialHand, NeverShowsAgainOnceTheTutorialPlaneWasCaught) {
    LandingScene l;
    GameObject& tuto = *l.game().tutoPlane;
    GameObject& hand = l.h().get("TutorialHand");
    // After intro() the plane sets out, so this leaves it exactly caughtAfterStart seconds into
    // its flight, or already waiting if that is longer than the flight.
    l.h().run(l.intro() + GetParam().caughtAfterStart);
    GameObject& plane = *tuto.child(0);
    if (GetParam().ontoOtherColour) l.dropOn(plane, "Red");
    else l.drop(plane, {2, 5});
    EXPECT_FALSE(hand.activeSelf());
    // Long enough for the slide back and the rest of the flight, so the hand would have had its
    // moment to appear after the arrival.
    l.h().run(6);
    // The root is checked here, not the child that was caught: the catch must not keep the root
    // from reaching its place.
    EXPECT_TRUE(near(tuto.position(), l.game().tutoPos->position())) << "it waits at its place";
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_TRUE(l.game().handDismissed());
    EXPECT_TRUE(plane.get<BoxCollider2D>()->enabled()) << "still catchable";
    // Dismissing the hand and finishing the tutorial are separate states: a wrong drop sets the
    // first and must leave the second alone.
    EXPECT_FALSE(tutoDoneOf<PlaneLandingManager>(l.h().world()));
}

INSTANTIATE_TEST_SUITE_P(Catches, TutorialHand,
                         ::testing::Values(EarlyCatch{"OnItsWayInDroppedOnNothing", 2.4, false},
                                           EarlyCatch{"OnItsWayInDroppedOnRed", 2.4, true},
                                           EarlyCatch{"WaitingDroppedOnRed", 4.0, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PlaneLandingTutorial, TheFirstRightLandingEndsItAndPlanesStartALittleOverThreeSecondsLater) {
    LandingScene l;
    l.skipTutorial();
    const double landed = l.now();
    EXPECT_TRUE(tutoDoneOf<PlaneLandingManager>(l.h().world()));
    EXPECT_TRUE(l.game().landPlane);
    // The tutorial's landing counts towards the game like any other, so Blue needs one fewer
    // afterwards.
    EXPECT_EQ(l.game().blueCount, 1);
    EXPECT_FALSE(isTweening(*l.game().tutoPlane)) << "the tutorial plane stops where it is";
    l.s->runUntil([&] { return !l.flying().empty(); });
    // The two bounds bracket the pause between the landing and the first launch: over 3 s, but by
    // no more than about three frames.
    EXPECT_GT(l.now() - landed, 3.0);
    EXPECT_LT(l.now() - landed, 3.05);

    // The next visit of the run has no tutorial: planes follow the intro wait at once.
    l.h().load(sceneOf(Station::PlaneLanding));
    // The tutorial flag lives with the world and outlasts the load, which is why this second
    // manager skips the tutorial.
    PlaneLandingManager& again = *l.h().get("GameManager").get<PlaneLandingManager>();
    const Vec3 tutoStart = again.tutoPlane->position();
    // runUntil returns the seconds it waited, so this counts from the load although now() runs on
    // across scenes.
    const double first = l.s->runUntil([&] { return again.landPlane; });
    EXPECT_NEAR(first, l.intro(), 0.05);
    // Just past the 3 s before the first launch, so exactly one plane is up.
    l.h().run(3.1);
    EXPECT_EQ(l.flying().size(), 1u);
    EXPECT_EQ(again.tutoPlane->position(), tutoStart);
    EXPECT_FALSE(l.h().get("TutorialHand").activeSelf());
}

TEST(PlaneLandingRule, ARightLandingStopsTheFlightShrinksThePlaneBurstsStarsAndParksACopy) {
    LandingScene l{true};
    GameObject& plane = l.nextPlane();
    // The flight moves the root, while the pointer catches its child. The two are checked
    // separately: the root must stop, the child must shrink.
    GameObject& root = *plane.parent();
    const std::string colour = plane.name();
    GameObject& place = l.place(colour);
    // Taken before the catch, so the single sound expected below covers picking the plane up as
    // well as landing it.
    const double before = l.now();
    l.dropOn(plane, colour);
    const double dropped = l.now();
    EXPECT_EQ(l.game().currentObject, nullptr);
    EXPECT_FALSE(isTweening(root)) << "the root stops where it is";
    EXPECT_EQ(*l.game().colourOf(colour).count, 1);
    const std::vector<int> sounds = l.s->soundsSince(before);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0], 3);
    EXPECT_LE(sounds[0], 5);

    // Stars in the colour where the plane was let go, within the frame of the drop.
    Color want{};
    // An assertion, because an unreadable colour would leave `want` at its default and make the
    // next comparison meaningless.
    ASSERT_TRUE(parseHtmlColor(l.game().colourOf(colour).text->c_str(), want));
    EXPECT_EQ(l.game().particlePrefab->get<ParticleBurst>()->startColor, want);
    bool burst = false;
    // The prefab may itself be among the roots, so it is skipped; what counts is another burst
    // that is playing where the plane is.
    for (GameObject* r : l.s->world().roots())
        if (r != l.game().particlePrefab)
            if (auto* b = r->get<ParticleBurst>())
                burst = burst || (b->isPlaying() && near(r->position(), plane.position()));
    EXPECT_TRUE(burst);

    GameObject& spot = *place.child(0);
    // At 5 a second the alpha is about 0.5 after 0.1 s. After 0.22 s it would be 1.1, so the exact
    // 1 below also shows that it is capped.
    l.h().run(0.1);
    EXPECT_LT(l.alpha(spot), 1);
    l.h().run(0.12);
    EXPECT_EQ(spot.get<SpriteRenderer>()->sprite, plane.get<SpriteRenderer>()->sprite);
    EXPECT_EQ(l.alpha(spot), 1) << "faded in at 5 a second";
    // One landing fills one spot; the next has to stay free for the next plane of this colour.
    EXPECT_EQ(l.alpha(*place.child(1)), 0);
    // The shrinking began at the drop and 0.22 s have already run, so this waits only for the rest
    // of the half second.
    l.s->runUntil([&] { return plane.localScale().x == 0; });
    EXPECT_NEAR(l.now() - dropped, 0.5, 0.05);
    // Longer than the 7 s flight, after which an untouched plane is removed; a landed one must not
    // go the same way.
    l.h().run(8);
    EXPECT_NE(l.s->world().resolve(root.id()), nullptr) << "a landed root stays";
}

// One way to let go of a plane without landing it. `sound` is true only for a place of another
// colour; the sky and another plane stay silent.
struct Miss {
    const char* name;
    enum Where { OtherPlace, Sky, WaitingPlane } where;
    bool sound;
};

class PlaneLandingMiss : public ::testing::TestWithParam<Miss> {};

TEST_P(PlaneLandingMiss, SlidesBackIntoItsFlightInOneSecondAndCountsNothing) {
    LandingScene l;
    // The tutorial plane waits at its place while launched planes fly: several planes aloft.
    l.s->runUntil([&] { return l.h().get("TutorialHand").activeSelf(); });
    // Opens the launches by hand, so the tutorial plane stays where it waits and can serve as the
    // other plane to drop on.
    l.game().landPlane = true;
    GameObject& plane = l.nextPlane();
    GameObject& root = *plane.parent();
    Vec2 to{};
    switch (GetParam().where) {
        // Red is the wrong place for every plane but the red one, which goes to Blue instead.
        case Miss::OtherPlace: to = l.place(plane.name() == "Red" ? "Blue" : "Red").position().xy(); break;
        case Miss::Sky: to = {6, 6}; break;
        case Miss::WaitingPlane: to = l.game().tutoPlane->position().xy(); break;
    }
    const double before = l.now();
    l.drop(plane, to);
    const std::vector<int> sounds = l.s->soundsSince(before);
    if (GetParam().sound) {
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(sounds[0] == 6 || sounds[0] == 7) << sounds[0];
    } else {
        EXPECT_TRUE(sounds.empty());
    }
    EXPECT_EQ(l.game().currentObject, nullptr);
    EXPECT_TRUE(isTweening(root)) << "the root flies on";
    // The slide takes this one second while the root flies on, so the child has to meet a moving
    // root, not the point where it was caught.
    l.h().run(1.0);
    EXPECT_TRUE(near(plane.position(), root.position()));
    EXPECT_EQ(plane.get<SpriteRenderer>()->sortingOrder, 650);
    EXPECT_TRUE(plane.get<BoxCollider2D>()->enabled());
    // A miss must not count for the plane's own colour, nor for the place it was dropped on.
    for (const char* c : kColours) EXPECT_EQ(*l.game().colourOf(c).count, 0) << c;
    // The waiting plane must not have been picked up or shifted by the drop on top of it.
    EXPECT_TRUE(near(l.game().tutoPlane->child(0)->position(), l.game().tutoPlane->position()));
}

INSTANTIATE_TEST_SUITE_P(Drops, PlaneLandingMiss,
                         ::testing::Values(Miss{"OnAPlaceOfAnotherColour", Miss::OtherPlace, true},
                                           Miss{"OverTheSky", Miss::Sky, false},
                                           Miss{"OverAnotherPlane", Miss::WaitingPlane, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PlaneLandingRule, AColoursSeventhLandingCountsAndCheersButParksNothingAndTheGameWaitsForTheOthers) {
    LandingScene l{true};
    GameObject& plane = l.nextPlane();
    const std::string colour = plane.name();
    GameObject& place = l.place(colour);
    *l.game().colourOf(colour).count = 6;
    // With the count at 6, opaque spots stand in for six landings already played.
    for (GameObject* spot : place.children()) spot->get<SpriteRenderer>()->color.a = 1;
    // A place has six spots and no seventh, so the last one is watched to show that the extra
    // landing does not replace its picture.
    const SpriteRef parked = place.child(5)->get<SpriteRenderer>()->sprite;
    const double before = l.now();
    l.dropOn(plane, colour);
    EXPECT_EQ(*l.game().colourOf(colour).count, 7);
    ASSERT_EQ(l.s->soundsSince(before).size(), 1u);
    EXPECT_GE(l.s->soundsSince(before)[0], 3);
    EXPECT_EQ(place.child(5)->get<SpriteRenderer>()->sprite, parked);
    // The other colours are still at 0, and the game ends only when each has enough, however often
    // this one lands.
    EXPECT_TRUE(l.game().enabled()) << "other colours still need landings";
    EXPECT_FALSE(journeyOf(l.h().world()).levelComp);
}

TEST(PlaneLandingPlanes, AnUntouchedPlaneGoesAtItsPathsEndAndAHeldOneOnlyAfterSlidingBack) {
    LandingScene l{true};
    GameObject& first = l.nextPlane(0);
    // The id is kept rather than a reference because the object is about to be destroyed;
    // resolve() then gives null.
    const ObjectId untouched = first.parent()->id();
    const std::vector<Vec3>& path = *l.s->world().scenePath("PlanePath");
    // The tolerance leaves room for the little way the plane may already have flown in the frame
    // of its launch.
    EXPECT_TRUE(near(first.parent()->position(), path.front(), 0.2f));
    // 6.9 s and then 0.2 s more bracket the end of the 7 s flight.
    l.h().run(6.9);
    EXPECT_NE(l.s->world().resolve(untouched), nullptr);
    l.h().run(0.2);
    EXPECT_EQ(l.s->world().resolve(untouched), nullptr) << "gone after its 7 s flight";

    // 3 s of flight, 0.2 s of dragging and 4.5 s of holding make 7.7 s, so the flight ends in the
    // player's hand.
    GameObject& held = l.nextPlane(3);
    const ObjectId root = held.parent()->id();
    l.h().press(held.position().xy());
    l.h().dragTo({0, 5}, 0.2);
    l.h().run(4.5);  // held past the end of the flight
    ASSERT_NE(l.s->world().resolve(root), nullptr) << "not destroyed while held";
    EXPECT_TRUE(near(l.s->world().resolve(root)->position(), path.back()));
    l.h().release();
    // The release starts the one-second slide back; 0.9 s and 1.1 s check either side of its end,
    // when the root may go.
    l.h().run(0.9);
    EXPECT_NE(l.s->world().resolve(root), nullptr) << "still sliding back";
    l.h().run(0.2);
    EXPECT_EQ(l.s->world().resolve(root), nullptr) << "gone once back in its root";
}

TEST(PlaneLandingEnd, TheLastColoursSixthLandingEndsTheGameAndTheMapOpensStationSixFourteenSecondsLater) {
    LandingScene l{true};
    GameObject& plane = l.nextPlane();
    // Every colour is complete but the caught plane's, which is put back to 5, so this landing is
    // the last one needed.
    for (const char* c : kColours) *l.game().colourOf(c).count = 6;
    *l.game().colourOf(plane.name()).count = 5;
    const double before = l.now();
    l.dropOn(plane, plane.name());
    const double ended = l.now();
    EXPECT_TRUE(journeyOf(l.h().world()).levelComp);
    EXPECT_FALSE(l.game().enabled()) << "no more input and no more launches";
    // back() is used because the landing's praise may come first in the list; the completion has
    // to be the last sound started.
    EXPECT_EQ(l.s->soundsSince(before).back(), 8) << "the completion cuts in over the praise";
    // Planes already aloft may leave during the next second, so the number may fall but not rise.
    const size_t aloft = l.flying().size();
    l.s->runUntil([&] { return l.h().get("Balloons").activeSelf(); });
    EXPECT_NEAR(l.now() - ended, 1, 0.05);
    EXPECT_LE(l.flying().size(), aloft) << "nothing launched after the end";
    l.s->runUntil([&] { return l.s->world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(l.now() - ended, 14, 0.05);
    l.s->expectMapMarked(kGame);
}

TEST(PlaneLandingShortRounds, WithTheGrownUpsSwitchOnTheTwelfthLandingTwoOfEachColourEndsTheGame) {
    LandingScene l{true, 7, true};
    int landed = 0;
    // The bound on `landed` ends the loop even if the game never does, and leaves the failure to
    // the check inside.
    while (!journeyOf(l.h().world()).levelComp && landed < 12) {
        GameObject& plane = l.nextPlane();
        // A third landing of a colour would use up one of the twelve without bringing the end
        // nearer: six colours times two is exactly 12.
        if (*l.game().colourOf(plane.name()).count >= 2) continue;  // that colour is done: let it fly by
        l.dropOn(plane, plane.name());
        ++landed;
        // Also checks the first eleven landings, after which the game must still be running.
        EXPECT_EQ(journeyOf(l.h().world()).levelComp, landed == 12) << "after landing " << landed;
    }
    for (const char* c : kColours) EXPECT_EQ(*l.game().colourOf(c).count, 2) << c;
    l.s->runUntil([&] { return l.s->world().currentScene() == "Level"; }, 20);
    l.s->expectMapMarked(kGame);
}

TEST(PlaneLandingAutoplay, PlaysThroughThePointerFromTheOpeningToTheMapWithOneWrongPlace) {
    LandingScene l;
    enableAutoplay(l.s->world());
    const double took = l.s->runUntil([&] { return l.s->world().currentScene() == "Level"; }, 400);
    l.s->expectMapMarked(kGame);
    // The numbers still refer to the game's own clip list, which StationScene keeps, although the
    // map is open by now.
    const std::vector<int> sounds = l.s->soundNumbers();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n == 6 || n == 7; }), 1);
    // Six colours times six landings make 36. More are allowed, since a further landing of a
    // finished colour is praised too.
    EXPECT_GE(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n >= 3 && n <= 5; }), 36);
    RecordProperty("seconds_to_level", std::to_string(took));
}

TEST(PlaneLandingAutoplay, InShortRoundsLandsTwelvePlanesAndReachesTheMap) {
    LandingScene l{false, 7, true};
    enableAutoplay(l.s->world());
    const double took = l.s->runUntil([&] { return l.s->world().currentScene() == "Level"; }, 400);
    l.s->expectMapMarked(kGame);
    const std::vector<int> sounds = l.s->soundNumbers();
    // Exactly 12 here: the twelfth landing ends the game, so no surplus landing can add praise.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n >= 3 && n <= 5; }), 12)
        << "the tutorial's landing among them";
    RecordProperty("seconds_to_level", std::to_string(took));
}

}  // namespace
}  // namespace aj::test
