/*
 * Marks, each frame, the panel tiles whose numbers the passengers currently hold as itemID, then
 * scales the marked ones by one shared sine and the rest to 1. The manager is looked up once, in
 * start, on the same object.
 */
#include "games/flight/cabin/cabin_wish_hint.h"

#include <cmath>

#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aj {

void CabinWishHint::start() { cabin_ = gameObject().get<PlaneCabinManager>(); }

void CabinWishHint::update() {
    if (!cabin_ || !cabin_->passengers || !cabin_->spriteContent) return;
    GameObject& row = *cabin_->spriteContent;
    wished_.assign(row.childCount(), false);
    // After the end nothing is marked, so tiles caught mid-bob return to 1.
    if (!cabin_->ended())
        for (GameObject* p : cabin_->passengers->children()) {
            const auto* item = p->get<CabinPassengerItem>();
            if (item && item->itemID >= 0 && static_cast<size_t>(item->itemID) < wished_.size())
                wished_[static_cast<size_t>(item->itemID)] = true;
        }
    // Panel items are numbered in child order, so tile n is child n.
    const float t = world().time().timeSinceLevelLoad();
    // With kBob at 0.08 the factor swings between 0.92 and 1.08.
    const float bob = 1 + kBob * std::sin(t * kBobsPerSecond * 6.2831853f);
    for (size_t n = 0; n < row.childCount(); ++n) {
        const float s = wished_[n] ? bob : 1;
        GameObject* tile = row.child(n);
        if (tile->localScale().x != s) tile->setLocalScale({s, s, 1});
    }
}

}  // namespace aj
