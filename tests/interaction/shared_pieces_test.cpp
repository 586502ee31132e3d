// The pieces games without a waiting line take on their own answer to their names.
#include <gtest/gtest.h>

#include <set>

#include "interaction/character_layout.h"
#include "interaction/character_mix.h"
#include "interaction/character_walk.h"
#include "interaction/input_checker.h"
#include "interaction/input_gate.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

/// A game on the input base with its own ActivateInput and the shared DeactivateInput.
class GatedGame : public InputChecker, public InputGate<GatedGame>, public HidesCharacters<GatedGame> {
public:
    // Counts runs of this class's ActivateInput, which tells it apart from the mixed-in version.
    int hands = 0;
    GameObject* arrived = nullptr;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        InputChecker::describe(t);
        InputGate<GatedGame>::describe(t);
        HidesCharacters<GatedGame>::describe(t);
        // The walk names its completion by string, so Arrived must be registered under that name.
        t.method("Arrived", &Self::Arrived);
    }
    void ActivateInput() {
        // The qualified call reaches the mixed-in version; without the qualifier this method would
        // call itself without end.
        InputGate::ActivateInput();
        ++hands;
    }
    void Arrived(GameObject* who) { arrived = who; }
};

struct SharedPiecesTest : ::testing::Test {
    // Members are initialised in declaration order: GatedGame has to be registered with the
    // harness before the manager below adds one.
    test::SceneHarness h{{.extraTypes = [](Registry& r) { r.add<GatedGame>("GatedGame"); }}};
    World& w = h.world();
    GameObject& manager = w.create("GameManager");
    GatedGame& game = manager.add<GatedGame>();
};

TEST_F(SharedPiecesTest, MixedInOperationsAnswerByNameAndTheGamesOwnVersionWins) {
    // Starting from true makes the change to false visible.
    game.disableInput = true;
    EXPECT_TRUE(w.send(&manager, "ActivateInput"));
    EXPECT_FALSE(game.disableInput);
    EXPECT_EQ(game.hands, 1);  // the game's own ActivateInput ran
    EXPECT_TRUE(w.send(&manager, "DeactivateInput"));
    EXPECT_TRUE(game.disableInput);

    GameObject& passenger = w.create("Passenger");
    EXPECT_TRUE(w.send(&manager, "DisableCharacter", &passenger));
    EXPECT_FALSE(passenger.activeSelf());
}

TEST_F(SharedPiecesTest, AWalkIsLinearOnRealTimeAndHandsItsArgumentToTheCompletion) {
    GameObject& passenger = w.create("Passenger");
    w.time().timeScale = 0;  // a walk is not slowed by the time scale
    walkCharacter(game, &passenger, {10, 0, 0}, 5, "Arrived", &passenger);
    // 10 units in 5 s is 2 units per second, so 2.5 s gives x = 5. The tolerance of 0.05 covers
    // one frame of 0.033 units.
    h.run(2.5);
    EXPECT_NEAR(passenger.position().x, 5, 0.05);
    EXPECT_EQ(game.arrived, nullptr);
    // The total is 5.05 s, three frames past the end, so the exact target and the completion are
    // both due.
    h.run(2.55);
    EXPECT_EQ(passenger.position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(game.arrived, &passenger);
    // Without a character there is nothing to walk, and the returned handle must not be running.
    EXPECT_FALSE(walkCharacter(game, nullptr, {}, 1, "Arrived").running());
}

TEST_F(SharedPiecesTest, MixingFourCharactersGivesEachOrderAndStacksByServingOrder) {
    // Nothing has this name, so the mix gets a null parent and must answer with an empty list.
    GameObject* parent = h.world().find("none");
    EXPECT_TRUE(mixCharacters(parent, w.random()).empty());
    GameObject& line = w.create("Line");
    for (int i = 0; i < 4; ++i) {
        GameObject& c = w.create("C" + std::to_string(i), &line);
        GameObject& body = w.create("Body", &c);
        body.add<SpriteRenderer>();
    }
    std::set<std::string> orders;
    // If the orders are equally likely, 200 draws miss a given one about twice in ten thousand.
    for (int draw = 0; draw < 200; ++draw) {
        std::vector<GameObject*> served = mixCharacters(&line, w.random());
        ASSERT_EQ(served.size(), 4u);
        std::string order;
        for (size_t i = 0; i < served.size(); ++i) {
            // The last letter of the name is the creation index, so serving C2, C0, C3, C1 is
            // recorded as "2031".
            order += served[i]->name().back();
            // The sorting orders run 10, 9, 8, 7 by place in the serving order, whichever
            // character holds the place.
            EXPECT_EQ(bodySortingOrder(served[i]), 10 - static_cast<int>(i));
        }
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 24u);  // every one of the 4! orders turns up
}

}  // namespace
}  // namespace aj
