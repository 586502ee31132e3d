#pragma once
// Mini-game 8, lost and found. Passengers walk up to the desk one at a time; a speech bubble
// opens with the picture of what each has lost, and the child drags that item (named with its
// index in `items`) onto the bubble. Every item is wished for at most once per visit.
#include <cstdint>
#include <vector>

#include "interaction/turn_lifecycle.h"
#include "platform/core/held.h"

namespace aj {

class LostFoundGameManager : public QueueGame<LostFoundGameManager> {
public:
    static constexpr float kBubbleOpenSeconds = 2;
    static constexpr float kBubbleCloseSeconds = 0.2f;
    static constexpr float kDeliverSeconds = 1;  ///< the item flies to its owner
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kBounceStopSeconds = 0.2f;
    static constexpr int kFirstWrongSound = 1;  ///< wrong item: 1 or 2
    static constexpr int kWrongSounds = 2;
    static constexpr int kFirstRightSound = 4;  ///< right item: 4, 5 or 6
    static constexpr int kRightSounds = 3;

    std::vector<Held<GameObject>> items;       ///< entry k is named "k"
    std::vector<Held<GameObject>> bubleItems;  ///< entry k pictures item k in the bubble
    int32_t itemIndex = 0;                     ///< the item wished for in this turn
    Held<GameObject> buble;                    ///< the speech bubble; scale zero while no wish is open
    Held<GameObject> praise;                   ///< sparkle where the bubble opens, played on a right drop

    LostFoundGameManager();

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        TurnLifecycle::describe(t);
        t.field("items", &Self::items)
            .field("bubleItems", &Self::bubleItems)
            .field("itemIndex", &Self::itemIndex)
            .field("buble", &Self::buble)
            .field("praise", &Self::praise)
            .method("ShowDesiredItem", &Self::ShowDesiredItem)
            .method("StopBounce", &Self::StopBounce);
    }

    /// The passenger has arrived: it stands, and a new wish opens in the bubble.
    void ShowDesiredItem();
    /// The item test: the wished item on the target serves the passenger; another item goes
    /// back with sound 1 or 2; a drop on anything else goes back silently.
    void OnReleaseHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Stuck: the hand from the wished item to the open bubble.
    HintCue stuckHintCue() override;
    /// Every passenger's body back to local height 0.
    void StopBounce();

    /// Indexes not yet wished for in this visit.
    const std::vector<int32_t>& remainingItems() const { return itemsIndexList; }

protected:
    void OnArrivedAtDesk() override { ShowDesiredItem(); }
    void OnStartSequence() override;

private:
    std::vector<int32_t> itemsIndexList;
};

}  // namespace aj
