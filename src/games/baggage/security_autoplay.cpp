#include "games/baggage/security_autoplay.h"

#include <cmath>
#include <memory>

#include "games/baggage/security_check_game_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

// After a miss the thing slides back for 1 s; a child looks again a moment later.
constexpr float kAfterWrongDropSeconds = 1.3f;
constexpr float kAfterRightDropSeconds = 0.5f;

/// Lies still where a finger can take it.
bool restsPickable(const GameObject* o) {
    if (!o || !o->activeInHierarchy() || idOf(o) != IdValue::Pickable || isTweening(*o)) return false;
    const auto* box = o->get<BoxCollider2D>();
    return box && box->enabled();
}

class SecurityPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* manager = w.find("GameManager");
        auto* game = manager ? manager->get<SecurityCheckGameManager>() : nullptr;
        if (!game || game->disableInput || game->currentObject || !game->basket || !game->basketFinalPosition) return;
        // The cue: the tray has arrived.
        GameObject& basket = *game->basket;
        if (isTweening(basket) || distance(basket.position(), game->basketFinalPosition->position()) > 0.05f) return;
        GameObject* thing = game->nextForbiddenThing(restsPickable);
        if (!thing) return;
        if (!missed_) {
            // Let go over the belt, which takes nothing: it slides back.
            missed_ = true;
            const GameObject* belt = w.find("Belt");
            const Vec2 onBelt = belt ? belt->position().xy() : thing->position().xy() + Vec2{2, 2};
            finger.drag(thing->position().xy(), onBelt);
            finger.pause(kAfterWrongDropSeconds);
            return;
        }
        finger.drag(*thing, basket);
        finger.pause(kAfterRightDropSeconds);
    }

private:
    bool missed_ = false;
};

}  // namespace

void registerSecurityAutoplay() {
    registerAutoplayStrategy(sceneOf(Station::SecurityCheck), [] { return std::make_unique<SecurityPlayer>(); });
}

}  // namespace aj
