#pragma once
// The weight check loaded in a harness, with what its tests keep asking: the reading, a bag's
// things, whether a finger can take one now, and a drop into the basket.
#include <string>

#include "games/baggage/weight_check_game_manager.h"
#include "games/station_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/flow/stations.h"

namespace aj::test {

class WeightScene {
public:
    explicit WeightScene(uint64_t seed = 7) : s(start(seed)) {}

    StationScene s;
    WeightCheckGameManager& game = s.game<WeightCheckGameManager>();
    GameObject& basket = s.h().get("Basket");

    std::string reading() { return game.weightText->text; }
    /// A thing of the bag being weighed, by name ("Watermelon").
    GameObject& thing(const std::string& name) { return *game.currentContents()->findPath(name); }
    GameObject& bag(int k) { return *game.bags[static_cast<size_t>(k)]; }
    /// Input open, nothing held, the basket in place and every thing of the bag grown.
    bool readyToTake() {
        GameObject* contents = game.currentContents();
        if (game.disableInput || game.currentObject || !contents || !contents->activeSelf() || isTweening(basket))
            return false;
        for (GameObject* t : contents->children())
            if (isTweening(*t)) return false;
        return true;
    }
    /// Steps until the things can be taken; the time then.
    double waitUntilReady() {
        s.runUntil([&] { return readyToTake(); });
        return s.now();
    }
    /// Drags `t` by its pivot onto the basket's centre; the time it was let go.
    double dropInBasket(GameObject& t) {
        s.dragFromTo(t, basket.position().xy());
        return s.now();
    }
    int pictureOrder(GameObject& t) { return t.child(0)->get<SpriteRenderer>()->sortingOrder; }
    int order(GameObject& t) { return t.get<SpriteRenderer>()->sortingOrder; }

private:
    static StationScene start(uint64_t seed) {
        return StationScene{sceneOf(Station::WeightCheck), gameIndexOf(Station::WeightCheck), seed};
    }
};

}  // namespace aj::test
