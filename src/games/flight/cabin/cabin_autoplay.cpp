/*
 * Plays the cabin through the finger, with at most one gesture per call, chosen from the game's
 * state at that moment. Before the zoom it taps belts, then shades. After it, it looks for a
 * passenger with an open wish, swipes the supply row until the wanted picture is well inside the
 * view, and drags that picture to the passenger. While the panel, bubble or camera is still on its
 * way, a call returns without a gesture and leaves the step to a later one.
 */
#include "games/flight/cabin/cabin_autoplay.h"

#include <cmath>
#include <memory>
#include <string>

#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "games/flight/cabin/scroll_drag_drop.h"
#include "interaction/autoplay/autoplay.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

constexpr float kAfterTapSeconds = 0.4f;
constexpr float kAfterSwipeSeconds = 0.8f;  // the panel glides a little after a swipe
constexpr float kAfterDropSeconds = 0.6f;
constexpr float kPullUpPixels = 140;  // straight up out of the panel first, as a child does

// The sign that a belt or shade still wants a tap: a collider that is present, enabled and on an
// active object.
bool colliderOn(const GameObject* o) {
    const auto* c = o ? o->get<BoxCollider2D>() : nullptr;
    return c && c->enabled() && o->activeInHierarchy();
}

/// A passenger whose bubble stands open with a wish in it.
CabinPassengerItem* wishing(const PlaneCabinManager& game) {
    if (!game.passengers) return nullptr;
    for (GameObject* p : game.passengers->children()) {
        auto* item = p->get<CabinPassengerItem>();
        GameObject* bubble = cabin_parts::kBubble.in(p);
        // The item number is set as soon as the bubble starts to open, so the tween and the scale
        // are tested too; 0.99 leaves room for rounding.
        if (item && item->itemID >= 0 && bubble && !isTweening(*bubble) && bubble->localScale().x > 0.99f) return item;
    }
    return nullptr;
}

class CabinPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* manager = w.find("GameManager");
        auto* game = manager ? manager->get<PlaneCabinManager>() : nullptr;
        if (!game || game->ended()) return;
        if (!game->zoomStarted()) {
            if (game->activateInput) tapNextBeltOrShade(*game, finger);
            return;
        }
        ScrollDragDrop* panel = game->supplyPanel();
        Camera* cam = Camera::main(w);
        // Screen points are read only once panel and camera have settled; taken earlier, they
        // would be out of date by the time the finger got there.
        if (!panel || !panel->scrollStatus || !panel->scrollPanel || isTweening(*panel->scrollPanel) || !cam ||
            cam->orthographicSize > PlaneCabinManager::kCloseUpSize + 0.01f)
            return;
        CabinPassengerItem* passenger = wishing(*game);
        if (!passenger || !game->spriteContent) return;
        GameObject* wanted = game->spriteContent->findChild("Item" + std::to_string(passenger->itemID));
        GameObject* view = game->spriteContent->parent();
        if (!wanted || !view) return;
        const Rect viewRect = screenRectOf(*view, finger.screenSize());
        const Vec2 at = finger.screenPointOf(*wanted);
        // A picture must lie 60 pixels inside the view: in a view from x 100 to 900 it can be
        // taken from 160 to 840.
        if (at.x < viewRect.x + 60 || at.x > viewRect.x + viewRect.w - 60) {
            // Swipe the row towards the wanted picture, along the panel's middle.
            const float y = viewRect.y + viewRect.h / 2;
            const float mid = viewRect.x + viewRect.w / 2;
            // The swipe is as long as the picture's distance from the middle, up to 40 % of the
            // view. In a view 800 wide with its middle at 500, a picture at 1200 gives a reach of
            // 320, and the finger goes from 660 to 340. One further off takes several calls.
            const float reach = std::fmin(std::fabs(at.x - mid), viewRect.w * 0.4f);
            const float dir = at.x > mid ? -1.0f : 1.0f;
            finger.dragScreen({mid - dir * reach / 2, y}, {mid + dir * reach / 2, y}, 0.5f);
            finger.pause(kAfterSwipeSeconds);
            return;
        }
        GameObject* supply = wanted;
        if (!wrongDone_) {
            // Once a visit: first a supply the passenger did not ask for.
            for (GameObject* other : game->spriteContent->children()) {
                const Vec2 p = finger.screenPointOf(*other);
                if (other != wanted && p.x > viewRect.x + 60 && p.x < viewRect.x + viewRect.w - 60) {
                    supply = other;
                    break;
                }
            }
            // Set even if no other picture was in view; the wanted one is then dragged at once and
            // no wrong try follows later.
            wrongDone_ = true;
        }
        const Vec2 from = finger.screenPointOf(*supply);
        // Screen y grows downwards, so the minus goes up: from (400, 600) the path first runs to
        // (400, 460), then to the passenger.
        finger.dragScreenPath({from, from + Vec2{0, -kPullUpPixels}, finger.screenPointOf(passenger->gameObject())},
                              0.8f);
        finger.pause(kAfterDropSeconds);
    }

private:
    static void tapNextBeltOrShade(PlaneCabinManager& game, AutoplayFinger& finger) {
        if (game.seat_belt_op < PlaneCabinManager::MAX_SEAT_BELT && game.passengers) {
            for (GameObject* p : game.passengers->children())
                if (colliderOn(p)) {
                    GameObject* belt = cabin_parts::kOpenBelt.in(p);
                    finger.tap(belt ? belt->position().xy() : p->position().xy());
                    finger.pause(kAfterTapSeconds);
                    return;
                }
            // While belts are still to be closed the shades wait, even if no passenger can be
            // tapped just now.
            return;
        }
        if (!game.windows) return;
        for (GameObject* shade : game.windows->children())
            if (colliderOn(shade)) {
                finger.tap(*shade);
                finger.pause(kAfterTapSeconds);
                return;
            }
    }

    bool wrongDone_ = false;
};

}  // namespace

void registerCabinAutoplay() {
    // Each call of the factory makes a new player, so wrongDone_ starts out false again.
    registerAutoplayStrategy(sceneOf(Station::PlaneCabin), [] { return std::make_unique<CabinPlayer>(); });
}

}  // namespace aj
