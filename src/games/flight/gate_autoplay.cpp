#include "games/flight/gate_autoplay.h"

#include <memory>

#include "games/flight/gate_game_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "interaction/stuck_hint.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

// A wrong passenger slides back for 1 s; a child looks again a moment later.
constexpr float kAfterWrongDropSeconds = 1.3f;
constexpr float kAfterBoardingSeconds = 0.2f;
/// Where a finger takes a passenger: its chest, above the feet where a drop is judged.
constexpr Vec2 kGrab{0, 1.4f};

GateGameManager* findGame(World& w) {
    GameObject* o = w.find("GameManager");
    return o ? o->get<GateGameManager>() : nullptr;
}

GameObject* figureOf(const GameObject* root) { return GateGameManager::kFigure.in(root); }

/// Still and pickable: collider on, nothing moving it, still in play.
bool restsPickable(const GameObject* figure) {
    if (!figure || !figure->activeInHierarchy() || idOf(figure) != IdValue::Pickable || isTweening(*figure)) return false;
    const auto* box = figure->get<BoxCollider2D>();
    return box && box->enabled();
}

/// Takes `figure` by the chest and lets go so that its feet land on `feet`.
void carry(AutoplayFinger& finger, const GameObject& figure, Vec2 feet) {
    finger.drag(figure.position().xy() + kGrab, feet + kGrab);
}

/// Just above the gate's threshold, where a child puts a passenger's feet.
Vec2 threshold(const GameObject& gate) {
    const GameObject* walk = GateGameManager::kGateWalkTo.in(&gate);
    return (walk ? walk->position().xy() : gate.position().xy()) + Vec2{0, 0.4f};
}

std::string badgeText(const GameObject* figure) {
    const GameObject* label = GateGameManager::kBadgeLabel.in(figure);
    const auto* text = label ? label->get<TextLabel>() : nullptr;
    return text ? text->text : std::string();
}

GameObject* gateNumbered(World& w, int32_t number) {
    const std::string name = std::to_string(number);
    GameObject* gates = w.find("Gates");
    if (!gates) return nullptr;
    for (GameObject* gate : gates->children())
        if (const GameObject* sign = GateGameManager::kGateNumber.in(gate); sign && sign->name() == name) return gate;
    return nullptr;
}

class GatePlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GateGameManager* game = findGame(w);
        if (!game || game->disableInput || game->currentObject || (!game->canMove && !game->atGate())) return;
        if (!game->atGate()) {
            Board(w, *game, finger);
            return;
        }
        GameObject* gate = gateNumbered(w, game->currentGate());
        if (!gate) return;
        const std::string wanted = std::to_string(game->currentGate());
        GameObject* right = nullptr;
        GameObject* wrong = nullptr;
        for (GameObject* root : game->characters) {
            GameObject* figure = figureOf(root);
            if (!restsPickable(figure)) continue;
            if (badgeText(figure) == wanted) right = figure;
            else if (!wrong) wrong = figure;
        }
        if (!wrongDone_ && wrong) {
            wrongDone_ = true;
            carry(finger, *wrong, threshold(*gate));
            finger.pause(kAfterWrongDropSeconds);
            return;
        }
        if (right) carry(finger, *right, threshold(*gate));
    }

private:
    /// One passenger onto the cart once the one before has reached its seat.
    static void Board(World& w, GateGameManager& game, AutoplayFinger& finger) {
        GameObject* cart = w.find("Vehicle Sprite");
        if (!cart) return;
        for (GameObject* root : game.characters)
            if (isTweening(*figureOf(root))) return;
        for (GameObject* root : game.obj) {
            if (!restsPickable(figureOf(root))) continue;
            carry(finger, *figureOf(root), colliderCentre(*cart).xy());
            finger.pause(kAfterBoardingSeconds);
            return;
        }
    }

    bool wrongDone_ = false;
};

}  // namespace

void registerGateAutoplay() {
    registerAutoplayStrategy(sceneOf(Station::BoardingGate), [] { return std::make_unique<GatePlayer>(); });
}

}  // namespace aj
