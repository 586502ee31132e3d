#pragma once
// The bag-claim scene in the harness, with the child's gestures its tests share: which bags
// ride, which are in view, and dragging a bag onto a passenger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/baggage/bag_claim_game_manager.h"
#include "games/station_scene.h"
#include "interaction/character_layout.h"
#include "interaction/character_properties.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj::test {

class BagClaimScene {
public:
    explicit BagClaimScene(uint64_t seed = 7) : s(sceneOf(Station::BagClaim), gameIndexOf(Station::BagClaim), seed) {}

    StationScene s;
    BagClaimGameManager& game = s.game<BagClaimGameManager>();

    GameObject& passenger(int i) { return *game.characters[static_cast<size_t>(i)]; }
    GameObject& body(int i) { return *characterBody(&passenger(i)); }
    GameObject& bubble(int i) { return *body(i).child(2); }
    int32_t slot(int i) { return passenger(i).get<CharacterProperties>()->slot; }
    bool asking(int i) { return passenger(i).activeSelf() && body(i).get<BoxCollider2D>()->enabled(); }

    /// The bag root named `name`, wherever it is.
    GameObject& bag(const std::string& name) {
        for (GameObject* b : allBags)
            if (b->name() == name) return *b;
        ADD_FAILURE() << "no bag " << name;
        return *allBags[0];
    }
    GameObject& picture(const std::string& name) { return *bag(name).child(0); }
    bool riding(const GameObject& bagRoot) { return bagRoot.parent() == nullptr; }
    int ridingCount() {
        int n = 0;
        for (GameObject* b : allBags) n += riding(*b) ? 1 : 0;
        return n;
    }
    /// Whole and at least half a unit inside the 4:3 frame, and pickable.
    static bool inView(const GameObject& pic) {
        const Vec3 p = pic.position();
        return std::fabs(p.x) < 10.24f - 1.6f && std::fabs(p.y) < 7.68f - 1.5f && pic.get<BoxCollider2D>()->enabled();
    }
    /// Middle of a passenger's drop target.
    Vec2 targetOf(int i) {
        const Box b(body(i));
        return {(b.left + b.right) / 2, (b.bottom + b.top) / 2};
    }

    /// Presses on the bag picture, drags it onto passenger `i` and lets go.
    void dropOn(GameObject& pic, int i) { s.dragFromTo(pic, targetOf(i)); }
    /// Waits until passenger `i`'s bag rides in view, then hands it over.
    void serve(int i) {
        const std::string wanted = body(i).name();
        s.runUntil([&] { return inView(picture(wanted)) && riding(bag(wanted)); }, 90);
        dropOn(picture(wanted), i);
    }
    /// The passengers asking now, by index.
    std::vector<int> askingNow() {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(game.characters.size()); ++i)
            if (asking(i)) out.push_back(i);
        return out;
    }

    std::vector<GameObject*> allBags{game.bagsCanClaim.begin(),
                                     game.bagsCanClaim.end()};  // the list shrinks as passengers ask
};

}  // namespace aj::test
