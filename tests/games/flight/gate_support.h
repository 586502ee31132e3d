#pragma once
// What the boarding-gate tests share: the scene in a fresh run, its parts by name, and the moves
// a child makes (a passenger onto the cart, onto a gate), pressed at the passenger's chest as a
// finger would, so the feet (where a drop is judged) land where the finger lets go minus the grab.
#include <gtest/gtest.h>

#include <string>

#include "games/flight/gate_game_manager.h"
#include "games/station_scene.h"
#include "interaction/id.h"
#include "platform/render/sorting_group.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj::test {

/// The chest of a passenger, above its feet: where a finger takes it.
inline constexpr Vec2 kGrab{0, 1.4f};

class GateScene {
public:
    explicit GateScene(uint64_t seed = 7)
        : s(sceneOf(Station::BoardingGate), gameIndexOf(Station::BoardingGate), seed) {}

    StationScene s;
    GateGameManager& game = s.game<GateGameManager>();

    SceneHarness& h() { return s.h(); }
    double now() { return s.now(); }
    GameObject& root(size_t i) { return *game.characters[i]; }
    GameObject& figure(size_t i) { return *root(i).child(0); }
    GameObject& badge(size_t i) { return *figure(i).child(2); }
    std::string badgeText(size_t i) { return badge(i).child(0)->get<TextLabel>()->text; }
    int groupOrder(size_t i) { return root(i).get<SortingGroup>()->sortingOrder; }
    GameObject& cart() { return h().get("Vehicle Sprite"); }
    GameObject& rest() { return h().get("rest"); }
    GameObject& gate(int number) { return h().get("Gates/Gate" + std::to_string(number)); }
    /// A point well inside an object's collider.
    Vec2 inside(GameObject& o) {
        const Box b(o);
        return {(b.left + b.right) / 2, (b.bottom + b.top) / 2};
    }

    /// Drags passenger i by its chest so that its feet end at `feet`.
    void dragTo(size_t i, Vec2 feet) { s.dragFromTo(figure(i), feet, kGrab); }
    void board(size_t i) { dragTo(i, inside(cart())); }
    void toGate(size_t i, int number) { dragTo(i, inside(gate(number))); }

    /// Waits until boarding is open (the opening has played).
    void waitForBoarding() {
        s.runUntil([&] { return game.canMove; });
    }
    /// Everyone aboard, each after the one before has reached its seat; returns when the last
    /// has arrived.
    void boardEveryone() {
        waitForBoarding();
        for (size_t i = 0; i < game.characters.size(); ++i) {
            board(i);
            s.runUntil([&] { return !isTweening(figure(i)); });
        }
    }
    void waitAtGate() {
        s.runUntil([&] { return game.atGate(); });
    }
    /// The passenger whose badge shows the gate the cart stands at.
    size_t passengerForThisGate() {
        for (size_t i = 0; i < game.characters.size(); ++i)
            if (badgeText(i) == std::to_string(game.currentGate())) return i;
        ADD_FAILURE() << "nobody for gate " << game.currentGate();
        return 0;
    }
    /// The passenger for this gate onto it, then until it has gone through.
    void deliverHere() {
        const size_t i = passengerForThisGate();
        toGate(i, game.currentGate());
        s.runUntil([&] { return game.currentObject == nullptr; });
    }
};

}  // namespace aj::test
