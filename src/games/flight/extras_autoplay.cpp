/*
 * Plays three demo scenes by driving the finger it is handed. Each call looks at the world afresh
 * and either makes at most one tap or drag, followed by a pause, or returns when nothing suits.
 * The question and plane players remember one thing between calls, whether the wrong move has been
 * made, so their first answer or drop is wrong and later ones are right.
 */
#include "games/flight/extras_autoplay.h"

#include <memory>

#include "games/flight/airplane_landing_game_manager.h"
#include "games/flight/baloon_game_manager.h"
#include "games/flight/question_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace aj {

namespace {

/// A rising balloon well inside the screen.
void popBalloons(World& w, AutoplayFinger& finger) {
    for (GameObject* r : w.roots()) {
        const auto* sr = r->get<SpriteRenderer>();
        if (idOf(r) != IdValue::Pickable || !sr || !sr->enabled() || !isTweening(*r)) continue;
        const Vec2 at = finger.worldToScreen(r->position().xy());
        // On a screen 1000 high, only a balloon between 300 and 800 is tapped; the others are left
        // for a later call.
        if (at.y < finger.screenSize().y * 0.3f || at.y > finger.screenSize().y * 0.8f) continue;
        finger.tap(r->position().xy() + Vec2{0, 0.4f});
        finger.pause(1.6f);
        return;
    }
}

class QuestionPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* holder = w.find("Question");
        auto* q = holder ? holder->get<QuestionManager>() : nullptr;
        GameObject* panel = QuestionManager::kPanel.in(holder);
        if (!q || !panel || (q->moreGamesPanel && q->moreGamesPanel->activeSelf())) return;
        // With the panel closed, this call only opens it; the answer is looked for in a later one.
        if (!panel->activeSelf()) {
            if (GameObject* control = w.find("GrownUps")) finger.tap(*control);
            finger.pause(1.5f);
            return;
        }
        if (const GameObject* frame = QuestionManager::kFrame.in(holder); frame && isTweening(*frame)) return;
        for (const Text* label : q->textList) {
            GameObject* button = label ? label->gameObject().parent() : nullptr;
            const auto* b = button ? button->get<Button>() : nullptr;
            if (!b || b->onClick.empty()) continue;
            const bool right = b->onClick.front().method == "correctAnswer";
            // While wrongDone_ is false, the first button that is not correctAnswer fits; once it
            // is true, only correctAnswer does.
            if (right == wrongDone_) {
                wrongDone_ = true;
                finger.tap(*button);
                finger.pause(1.5f);
                return;
            }
        }
    }

private:
    bool wrongDone_ = false;
};

class PlaneDropPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* manager = w.find("GameManager");
        auto* game = manager ? manager->get<AirplaneLandingGameManager>() : nullptr;
        if (!game || game->currentObject || game->disableInput) return;
        for (GameObject* plane : game->planes) {
            const auto* box = plane ? plane->get<BoxCollider2D>() : nullptr;
            if (!box || !box->enabled() || isTweening(*plane)) continue;
            for (GameObject* place : game->landingPositions) {
                // Before the wrong drop this skips the place that shares the plane's name; after
                // it, it skips all the others.
                if (!place || (place->name() == plane->name()) == !wrongDone_) continue;
                finger.drag(*plane, *place);
                // Read before the flag is set below: the wrong drop waits 1.3 s, a right one 4.2
                // s.
                finger.pause(wrongDone_ ? 4.2f : 1.3f);
                wrongDone_ = true;
                return;
            }
        }
    }

private:
    bool wrongDone_ = false;
};

}  // namespace

void registerExtrasAutoplay() {
    // Keeps no state, so a plain function will do; the other two need an object for their flag.
    registerAutoplayStrategy("Balloon Demo", popBalloons);
    registerAutoplayStrategy("Question Demo", [] { return std::make_unique<QuestionPlayer>(); });
    registerAutoplayStrategy("Plane Drop Demo", [] { return std::make_unique<PlaneDropPlayer>(); });
}

}  // namespace aj
