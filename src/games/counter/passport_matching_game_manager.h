#pragma once
// Mini-game 1, passport control. Each passenger's page shows in the passport that slides onto
// the desk; a panel of stamps slides in, and the child stamps the page with the stamp whose
// name the page's target bears. A wrong stamp plays sound 2 or 3 and goes back to the panel.
//
// Accepted stamp, one awaited sequence (Stamp): 0.3 s up to stampTopPosition, then
// StampAnimationToTopDown: 0.3 s down with sound 1, then PassportStampCompleted: burst, mark,
// stamp back, panel out, turn end. The desk's pieces slide in and out the same way (Slide).
#include <vector>

#include "interaction/turn_lifecycle.h"
#include "platform/core/child_role.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/tween/tween.h"

namespace aj {

class PassportMatchingGameManager : public QueueGame<PassportMatchingGameManager> {
public:
    static constexpr float kStampStepSeconds = 0.3f;
    static constexpr float kSlideSeconds = 1;  ///< the passport and the panel
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr int kStampSound = 1;
    static constexpr int kFirstWrongSound = 2;  ///< wrong stamp: 2 or 3
    static constexpr int kWrongSounds = 2;
    static constexpr int kFirstPraiseSound = 6;  ///< praise: 6, 7 or 8
    static constexpr int kPraiseSounds = 3;
    /// Of a page: the place a stamp is let go on, named like the stamp the page asks for.
    static constexpr ChildRole kPageTarget{"stamp target", 0};

    std::vector<Held<GameObject>> passportSet;  ///< the pages; a passenger's is entry id - 1
    Held<GameObject> passport;
    Held<GameObject> stampPanel;
    Held<GameObject> passportStart;  ///< the passport's place when away
    Held<GameObject> passportFinal;  ///< its place on the desk
    Held<GameObject> stampPanelStart;
    Held<GameObject> stampPanelFinal;
    Held<GameObject> stampTopPosition;     ///< where an accepted stamp is lifted to
    Held<GameObject> stampBottomPosition;  ///< where it comes down on the page; the hand's goal

    PassportMatchingGameManager();

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        TurnLifecycle::describe(t);
        t.field("passportSet", &Self::passportSet)
            .field("passport", &Self::passport)
            .field("stampPanel", &Self::stampPanel)
            .field("passportStart", &Self::passportStart)
            .field("passportFinal", &Self::passportFinal)
            .field("stampPanelStart", &Self::stampPanelStart)
            .field("stampPanelFinal", &Self::stampPanelFinal)
            .field("stampTopPosition", &Self::stampTopPosition)
            .field("stampBottomPosition", &Self::stampBottomPosition)
            .method("ShowPassport", &Self::ShowPassport)
            .method("ShowStampsPanel", &Self::ShowStampsPanel)
            .method("StampAnimationToTopPoint", &Self::StampAnimationToTopPoint)
            .method("StampAnimationToTopDown", &Self::StampAnimationToTopDown)
            .method("DelaySound", &Self::DelaySound)
            .method("PassportStampCompleted", &Self::PassportStampCompleted)
            .method("HideStampsPanel", &Self::HideStampsPanel)
            .method("HidePassport", &Self::HidePassport)
            .method("UpdatePassportSet", &Self::UpdatePassportSet)
            .method("ResetPassportSet", &Self::ResetPassportSet)
            .method("ActivateInput", &Self::ActivateInput)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// The passenger stands at the desk and the passport slides in.
    void ShowPassport();
    void ShowStampsPanel();
    /// The panel has arrived: input opens and the tutorial hand shows the drag from the stamp the
    /// page asks for to the page.
    void ActivateInput();
    /// Right stamp (target named like the stamp, id 2): lift it; wrong name: sound 2 or 3 and
    /// back; any other target: back silently.
    void OnReleaseHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Stuck: the hand from the matching stamp down onto the page, as the tutorial's.
    HintCue stuckHintCue() override;
    void StampAnimationToTopPoint(GameObject* stamp);
    void StampAnimationToTopDown(GameObject* stamp);
    /// Praise once the stamping sound has played.
    Routine DelaySound();
    void PassportStampCompleted(GameObject* stamp);
    /// The panel slides away; input closes when it is gone.
    void HideStampsPanel();
    void HidePassport();
    /// Shows / hides the current passenger's page.
    void UpdatePassportSet();
    void ResetPassportSet();

    GameObject* currentPage() const;
    /// The panel's stamp named like the current page's target, or none.
    GameObject* matchingStamp() const;

    /// Logs each page part the scene lacks (at load).
    void checkParts(NameCheck& n) const;

protected:
    void OnStartSequence() override { UpdatePassportSet(); }
    void OnArrivedAtDesk() override { ShowPassport(); }
    void OnLeavingDesk() override { HidePassport(); }
    void OnTurnEnded() override { ResetPassportSet(); }
    void OnNextTurn() override { UpdatePassportSet(); }

private:
    Routine Slide(GameObject& piece, GameObject* to, void (PassportMatchingGameManager::*then)());
    Routine Stamp(GameObject& stamp);
    TweenHandle stampDown_;  // the stamp's way down onto the page
    // A stamp still held when the panel left stays where the finger let go while the panel
    // comes back in; it rejoins the panel once input opens.
    Held<GameObject> frozenStamp_;
    Held<GameObject> frozenStampParent_;
};

}  // namespace aj
