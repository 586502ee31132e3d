/*
 * Plays the three counter mini-games without a child, by dragging their objects with the autoplay
 * finger. Each strategy looks up its game afresh on every call to play and returns without moving
 * the finger until the game takes presses and the needed objects have come to rest. It then makes
 * a single drag followed by a pause. A flag in each strategy lets one wrong drop come first, and
 * later calls drag the right object. The games themselves judge the drops, so the strategies only
 * read their state.
 */
#include "games/counter/counter_autoplay.h"

#include <cmath>
#include <memory>

#include "games/counter/check_in_game_manager.h"
#include "games/counter/lost_found_game_manager.h"
#include "games/counter/passport_matching_game_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

// After a wrong drop the object slides back for 1 s; a child looks again a moment later.
constexpr float kAfterWrongDropSeconds = 1.3f;
// Shorter than the game's own reaction: an accepted ticket stays held for about 4 s, and
// readyForAPress keeps the player waiting for the rest.
constexpr float kAfterRightDropSeconds = 1.0f;

// Gives null both when the scene has no "GameManager" and when that object carries no T, so
// callers test the result before using it.
template <class T>
T* findGame(World& w) {
    GameObject* o = w.find("GameManager");
    return o ? o->get<T>() : nullptr;
}

/// Lies still where a finger can take it: collider on, not moving, grown to its size.
bool restsPickable(const GameObject* o) {
    if (!o || !o->activeInHierarchy() || isTweening(*o)) return false;
    const auto* box = o->get<BoxCollider2D>();
    // The absolute value lets mirrored objects count. A ticket shrunk to 0 fails the 0.1 limit,
    // while one resting at 0.514 under unscaled parents passes.
    return box && box->enabled() && std::fabs(o->lossyScale().x) > 0.1f;
}

// The held object matters as much as the input flag: an accepted ticket or stamp remains
// currentObject while its animation runs, and a new drag must not start then.
bool readyForAPress(const InputChecker& game) { return !game.disableInput && game.currentObject == nullptr; }

class CheckInPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        auto* game = findGame<CheckInGameManager>(w);
        GameObject* machine = w.find("makina");
        GameObject* ticket = game ? game->currentTicket() : nullptr;
        if (!game || !machine || !readyForAPress(*game) || !restsPickable(ticket)) return;
        if (!missed_) {
            // Let go short of the machine, on the empty counter: it slides back.
            missed_ = true;
            const Vec2 from = ticket->position().xy();
            // Stops 45% of the way: with the ticket at x = 0 and the machine at x = 10, the finger
            // lets go at x = 4.5.
            const Vec2 beside = from + (machine->position().xy() - from) * 0.45f;
            finger.drag(from, beside);
            finger.pause(kAfterWrongDropSeconds);
            return;
        }
        finger.drag(*ticket, *machine);
        finger.pause(kAfterRightDropSeconds);
    }

private:
    bool missed_ = false;
};

class PassportPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        auto* game = findGame<PassportMatchingGameManager>(w);
        // Stamps travel with their panel, so a drag aimed at a stamp's position while the panel
        // slides could miss it.
        if (!game || !readyForAPress(*game) || !game->stampPanel || isTweening(*game->stampPanel)) return;
        GameObject* page = game->currentPage();
        GameObject* target = PassportMatchingGameManager::kPageTarget.in(page);
        if (!target || !target->activeInHierarchy()) return;
        GameObject* right = nullptr;
        GameObject* wrong = nullptr;
        // The page target's name tells the right stamp from the others, the same test the game
        // applies to a drop. The first resting stamp with another name serves as the wrong one.
        for (GameObject* stamp : game->stampPanel->children()) {
            if (idOf(stamp) != IdValue::Pickable || !restsPickable(stamp)) continue;
            if (stamp->name() == target->name()) right = stamp;
            else if (!wrong) wrong = stamp;
        }
        // With no wrong stamp at rest, the right one is dragged at once and the wrong drop stays
        // due for a later call.
        if (!wrongDone_ && wrong) {
            wrongDone_ = true;
            finger.drag(*wrong, *target);
            finger.pause(kAfterWrongDropSeconds);
            return;
        }
        if (!right) return;
        finger.drag(*right, *target);
        finger.pause(kAfterRightDropSeconds);
    }

private:
    bool wrongDone_ = false;
};

class LostFoundPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        auto* game = findGame<LostFoundGameManager>(w);
        if (!game || !readyForAPress(*game) || !game->buble || isTweening(*game->buble)) return;
        // A right drop shrinks the bubble but leaves its picture active, so the scale has to be
        // checked before the picture is taken as a wish. Open is (-1, 1, 1) and closed is 0.
        if (std::fabs(game->buble->localScale().y) < 0.9f) return;  // no wish open
        // The wish is the picture shown in the bubble; its item bears the picture's index.
        GameObject* wished = nullptr;
        // Stops at the shorter list, since a picture without an item at the same index gives
        // nothing to drag.
        for (size_t k = 0; k < game->bubleItems.size() && k < game->items.size(); ++k)
            if (game->bubleItems[k] && game->bubleItems[k]->activeSelf()) wished = game->items[k];
        if (!restsPickable(wished)) return;
        if (!wrongDone_) {
            // If no other item can be picked up, the loop leaves the flag unset and control falls
            // through to the right drop.
            for (GameObject* item : game->items)
                if (item != wished && restsPickable(item)) {
                    wrongDone_ = true;
                    finger.drag(*item, *game->buble);
                    finger.pause(kAfterWrongDropSeconds);
                    return;
                }
        }
        finger.drag(*wished, *game->buble);
        finger.pause(kAfterRightDropSeconds);
    }

private:
    bool wrongDone_ = false;
};

template <class Player>
AutoplayStrategyFactory factory() {
    // Each call builds a new player, so its wrong-drop flag starts out false.
    return [] { return std::make_unique<Player>(); };
}

}  // namespace

// Called from a static initialiser in counter_types.cpp, so it must not depend on a world or scene
// already existing.
void registerCounterAutoplay() {
    registerAutoplayStrategy(sceneOf(Station::CheckIn), factory<CheckInPlayer>());
    registerAutoplayStrategy(sceneOf(Station::PassportControl), factory<PassportPlayer>());
    registerAutoplayStrategy(sceneOf(Station::LostAndFound), factory<LostFoundPlayer>());
}

}  // namespace aj
