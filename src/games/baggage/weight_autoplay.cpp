#include "games/baggage/weight_autoplay.h"

#include <cmath>
#include <memory>

#include "games/baggage/weight_check_game_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

// A thing let go on the floor slides back for 1 s; a child looks again a moment later.
constexpr float kAfterWrongDropSeconds = 1.3f;
constexpr float kAfterRightDropSeconds = 0.5f;
/// Where the wrong drop lands: on the floor, this far left of the basket's centre.
constexpr float kFloorBesideBasket = 5.0f;

/// Grown to its size, still, collider on: a finger can take it.
bool restsPickable(const GameObject* o) {
    if (!o || !o->activeInHierarchy() || isTweening(*o) || idOf(o) != IdValue::Pickable) return false;
    const auto* box = o->get<BoxCollider2D>();
    return box && box->enabled() && std::fabs(o->localScale().x - o->localScale().z) < 1e-3f &&
           o->localScale().x > 0.1f;
}

class WeightPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* manager = w.find("GameManager");
        auto* game = manager ? manager->get<WeightCheckGameManager>() : nullptr;
        if (!game || game->disableInput || game->currentObject || !game->basket || isTweening(*game->basket)) return;
        GameObject* contents = game->currentContents();
        if (!contents || !contents->activeSelf()) return;
        for (GameObject* thing : contents->children()) {
            if (!restsPickable(thing)) continue;
            const Vec2 basket = game->basket->position().xy();
            if (!missed_) {
                missed_ = true;
                finger.drag(thing->position().xy(), basket - Vec2{kFloorBesideBasket, 0});
                finger.pause(kAfterWrongDropSeconds);
                return;
            }
            finger.drag(thing->position().xy(), basket);
            finger.pause(kAfterRightDropSeconds);
            return;
        }
    }

private:
    bool missed_ = false;
};

}  // namespace

void registerWeightAutoplay() {
    registerAutoplayStrategy(sceneOf(Station::WeightCheck), [] { return std::make_unique<WeightPlayer>(); });
}

}  // namespace aj
