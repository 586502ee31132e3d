#include "games/flight/gate_autoplay.h"

#include <memory>

#include "games/flight/gate_game_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {

// A wrong passenger slides back for 1 s; a child looks again a moment later.
constexpr float kAfterWrongDropSeconds = 1.3f;
constexpr float kAfterBoardingSeconds = 0.2f;

GateGameManager* findGame(World& w) {
    GameObject* o = w.find("GameManager");
    return o ? o->get<GateGameManager>() : nullptr;
}

GameObject* figureOf(const GameObject* root) { return root ? root->child(0) : nullptr; }

/// Still and pickable: collider on, nothing moving it, still in play.
bool restsPickable(const GameObject* figure) {
    if (!figure || !figure->activeInHierarchy() || idOf(figure) != 1 || isTweening(*figure)) return false;
    const auto* box = figure->get<BoxCollider2D>();
    return box && box->enabled();
}

std::string badgeText(const GameObject* figure) {
    const GameObject* badge = figure ? figure->child(2) : nullptr;
    const GameObject* label = badge ? badge->child(0) : nullptr;
    const auto* text = label ? label->get<TextLabel>() : nullptr;
    return text ? text->text : std::string();
}

GameObject* gateNumbered(World& w, int32_t number) {
    const std::string name = std::to_string(number);
    GameObject* gates = w.find("Gates");
    if (!gates) return nullptr;
    for (GameObject* gate : gates->children())
        if (gate->child(0) && gate->child(0)->name() == name) return gate;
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
            finger.drag(*wrong, *gate);
            finger.pause(kAfterWrongDropSeconds);
            return;
        }
        if (right) finger.drag(*right, *gate);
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
            finger.drag(*figureOf(root), *cart);
            finger.pause(kAfterBoardingSeconds);
            return;
        }
    }

    bool wrongDone_ = false;
};

}  // namespace

void registerGateAutoplay() {
    registerAutoplayStrategy("Gate Scene", [] { return std::make_unique<GatePlayer>(); });
}

}  // namespace aj
