#include "games/baggage/bag_claim_autoplay.h"

#include <memory>

#include "games/baggage/bag_claim_game_manager.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

// A refused bag slides back for 1 s; a child looks again a moment later.
constexpr float kAfterWrongDropSeconds = 1.3f;
constexpr float kAfterRightDropSeconds = 0.8f;
/// How far inside the screen's edge a bag must be before the finger goes for it, as a share of
/// the screen's height (about one world unit).
constexpr float kEdgeMarginShare = 0.06f;

bool boxOn(const GameObject* o) {
    const auto* box = o ? o->get<BoxCollider2D>() : nullptr;
    return box && box->enabled() && o->activeInHierarchy();
}

/// A passenger at the carousel asking for a bag: its body is the open drop target.
bool asking(const GameObject* passenger) {
    return passenger && passenger->activeInHierarchy() && boxOn(characterBody(passenger));
}

/// Plays per bubble: waits until that bag rides in view, then drags it to its owner. The first
/// gesture of a visit takes the tutorial's bag to the other passenger, who refuses it.
class BagClaimPlayer final : public AutoplayStrategy {
public:
    void play(World& w, AutoplayFinger& finger) override {
        GameObject* manager = w.find("GameManager");
        auto* game = manager ? manager->get<BagClaimGameManager>() : nullptr;
        if (!game || game->disableInput || game->currentObject) return;
        if (!wrongDone_ && game->tuto1) {
            GameObject* bag = game->tutoBag.get();
            GameObject* picture = BagClaimGameManager::kBagPicture.in(bag);
            for (GameObject* p : game->characters) {
                if (p == game->tutoChar.get() || !asking(p) || !picture || !inView(finger, *picture)) continue;
                wrongDone_ = true;
                finger.drag(*picture, *characterBody(p));
                finger.pause(kAfterWrongDropSeconds);
                return;
            }
        }
        for (GameObject* p : game->characters) {
            if (!asking(p)) continue;
            GameObject* body = characterBody(p);
            for (GameObject* bag : ridingBags(w)) {
                GameObject* picture = BagClaimGameManager::kBagPicture.in(bag);
                if (!picture || picture->name() != body->name() || !inView(finger, *picture)) continue;
                wrongDone_ = true;  // the tutorial's bag has gone where it belongs
                finger.drag(*picture, *body);
                finger.pause(kAfterRightDropSeconds);
                return;
            }
        }
    }

private:
    /// Bags on the carousel: they ride as roots (the waiting ones rest under `bags`), each a
    /// root whose pickable first child bears its name.
    static std::vector<GameObject*> ridingBags(World& w) {
        std::vector<GameObject*> out;
        for (GameObject* root : w.roots()) {
            const GameObject* picture = BagClaimGameManager::kBagPicture.in(root);
            if (picture && picture->name() == root->name() && idOf(picture) == IdValue::Pickable) out.push_back(root);
        }
        return out;
    }
    bool inView(const AutoplayFinger& finger, const GameObject& picture) const {
        if (!boxOn(&picture)) return false;
        const Vec2 at = finger.screenPointOf(picture);
        const Vec2 size = finger.screenSize();
        const float margin = size.y * kEdgeMarginShare;
        return at.x > margin && at.x < size.x - margin && at.y > margin && at.y < size.y - margin;
    }
    bool wrongDone_ = false;
};

}  // namespace

void registerBagClaimAutoplay() {
    registerAutoplayStrategy(sceneOf(Station::BagClaim), [] { return std::make_unique<BagClaimPlayer>(); });
}

}  // namespace aj
