#include "games/flight/plane_landing_autoplay.h"

#include <memory>

#include "games/flight/plane_landing_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

// A child lets a plane come well into view before reaching for it, and looks again after a
// wrong place while the plane slides back into its flight.
constexpr float kEdgeShare = 0.12f;
constexpr float kAfterWrongDropSeconds = 1.2f;
constexpr float kAfterRightDropSeconds = 0.3f;

/// The catchable part of a flying plane, when it is well inside the screen and free to take.
GameObject* catchable(const AutoplayFinger& finger, GameObject* root) {
    GameObject* plane = PlaneLandingManager::kCatchablePlane.in(root);
    if (!plane || idOf(plane) != IdValue::Pickable || !root->activeInHierarchy()) return nullptr;
    const auto* box = plane->get<BoxCollider2D>();
    if (!box || !box->enabled() || plane->localScale().x < 0.9f) return nullptr;
    const Vec2 at = finger.worldToScreen(plane->position().xy());
    const Vec2 size = finger.screenSize();
    const bool inView = at.x > size.x * kEdgeShare && at.x < size.x * (1 - 2 * kEdgeShare) && at.y > 0 && at.y < size.y;
    return inView ? plane : nullptr;
}

GameObject* placeNamed(const PlaneLandingManager& game, const std::string& name, bool same) {
    for (GameObject* place : game.slots)
        if (place && (place->name() == name) == same) return place;
    return nullptr;
}

class PlaneLandingPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* manager = w.find("GameManager");
        auto* game = manager ? manager->get<PlaneLandingManager>() : nullptr;
        if (!game || !game->enabled() || game->disableInput || game->currentObject) return;
        GameObject* plane = nullptr;
        if (!game->landPlane) {
            // The tutorial: only its plane flies, and it lands on "Blue".
            plane = catchable(finger, game->tutoPlane);
        } else {
            for (GameObject* root : w.roots()) {
                if (root == game->tutoPlane) continue;
                GameObject* p = catchable(finger, root);
                const PlaneLandingManager::Colour c = p ? game->colourOf(p->name()) : PlaneLandingManager::Colour{};
                if (c.count && *c.count < game->landingsPerColour()) {
                    plane = p;
                    break;
                }
            }
        }
        if (!plane) return;
        const bool wrongFirst = game->landPlane && !wrongDone_;
        GameObject* onto = placeNamed(*game, plane->name(), !wrongFirst);
        if (!onto) return;
        finger.drag(plane->position().xy(), onto->position().xy());
        wrongDone_ = wrongDone_ || wrongFirst;
        finger.pause(wrongFirst ? kAfterWrongDropSeconds : kAfterRightDropSeconds);
    }

private:
    bool wrongDone_ = false;
};

}  // namespace

void registerPlaneLandingAutoplay() {
    registerAutoplayStrategy(sceneOf(Station::PlaneLanding), [] { return std::make_unique<PlaneLandingPlayer>(); });
}

}  // namespace aj
