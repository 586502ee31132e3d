#pragma once
// One seated passenger's wish cycle in the plane cabin: a wish opens in the bubble a while after
// the last one closed, stays 10 s, and closes either by itself or when the child brings the
// wished supply; a brought supply is then used for a few seconds (eaten, hugged, worn, read).
// The opening and the expiry are watched each frame on the scene's clock; a wish brought is one
// awaited sequence (UseSupply: the supply in hand, its reaction, a rest).
//
// The passenger's parts by place, named in cabin_parts below and checked when the scene loads.
#include <cstdint>
#include <vector>

#include "platform/core/child_role.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/sprite.h"
#include "platform/sequence/routine.h"

namespace aj {

namespace cabin_parts {
constexpr ChildRole kBubble{"wish bubble", 0};
constexpr ChildRole kWishPicture{"wished picture", 0, 0};
constexpr ChildRole kOpenBelt{"open belt", 1};
constexpr ChildRole kFastenedBelt{"fastened belt", 2};
constexpr ChildRole kEarmuffs{"earmuffs", 3, 0, 0};
constexpr ChildRole kHeadphones{"headphones", 3, 0, 1};
constexpr ChildRole kArm{"arm", 4, 0};
constexpr ChildRole kMealInHand{"meal in hand", 4, 0, 0};
constexpr ChildRole kPillow{"pillow", 5};
constexpr ChildRole kPaperSheet{"paper", 6};
constexpr ChildRole kBeltHint{"belt tap hint", 7};  ///< destroyed once the belt is fastened
}  // namespace cabin_parts

class CabinPassengerItem : public Component {
public:
    static constexpr float kWishSeconds = 10;      ///< an open wish expires after this
    static constexpr float kBubbleSeconds = 0.5f;  ///< bubble opens and closes
    static constexpr float kFirstWishMax = 5;      ///< first wish 0..5 s after the first enable
    static constexpr float kAfterExpiryMin = 5, kAfterExpiryMax = 10;
    static constexpr float kAfterUseMax = 5;  ///< next wish 0..5 s after a reaction
    static constexpr float kUseSeconds = 5;   ///< pillow, ear item, paper
    static constexpr float kLiftSeconds = 1, kEatSeconds = 6, kLowerSeconds = 1;  ///< a meal
    static constexpr int kLastMeal = 13, kLastPillow = 15, kLastEar = 17, kPaper = 18;

    bool workingStatus = false;         ///< a wish is due or open
    bool processStatus = false;         ///< busy: closing a wish or using an item
    int32_t passengerID = 0;            ///< 0..3, picks the arm angles
    int32_t itemID = -1;                ///< the wished item, -1 without a wish
    float timer = 0;                    ///< seconds since the scene loaded at which the next wish is due
    float timeLeft = -1;                ///< when the open wish expires; -1 while none is shown
    std::vector<SpriteRef> spriteList;  ///< the supply catalogue, given by the cabin controller
    Vec3 startRotation{};               ///< the arm's world rotation at start

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("workingStatus", &Self::workingStatus)
            .field("processStatus", &Self::processStatus)
            .field("passengerID", &Self::passengerID)
            .field("itemID", &Self::itemID)
            .field("timer", &Self::timer)
            .field("timeLeft", &Self::timeLeft)
            .method("FinalizeProcess", &Self::FinalizeProcess)
            .method("operateFood", &Self::operateFood)
            .method("operatePillow", &Self::operatePillow)
            .method("operateEar", &Self::operateEar)
            .method("operatePaper", &Self::operatePaper)
            .method("StopWishing", &Self::StopWishing);
    }

    /// Runs when the component is first enabled (play starts), not at load.
    void start() override;
    void update() override;

    /// Closes the open wish: expired (true) or fulfilled (false, the item is then used).
    void FinalizeProcess(bool isTimer);
    /// A brought supply: shown where it is used, its reaction played out (each ends with a rest).
    Routine UseSupply(int32_t item);
    Routine operateFood();
    Routine operatePillow();
    Routine operateEar();
    Routine operatePaper();
    /// The game is over: the open wish can no longer be served and no new one starts.
    void StopWishing();

    /// The arm's two meal angles and the paper angle for this passengerID (degrees about z).
    struct ArmAngles {
        float lift = 0, eat = 0, read = 0;
        bool turnsForPaper = false;
    };
    static ArmAngles anglesFor(int32_t passengerID);

    GameObject* bubble() const;
    GameObject* arm() const;
    GameObject* mealInHand() const;
    GameObject* earPicture(int which) const;

private:
    void ShowWish(float now);
    float now() const;
    void rest(float maxSeconds, float minSeconds = 0);
};

}  // namespace aj
