#pragma once
// Mini-game 0, the check-in counter. Passengers come up one by one; the child drags each one's
// ticket into the machine "makina", which swallows it, lights up green and hands it back.
//
// Ticket journey after an accepted drop, 5 s in all (every step linear, on real time), one
// awaited sequence (PostTheTicket):
//   1 s to the slot (shrinking, turning on its side), Animation: 1 s in, WaitCheck2:
//   1 s inside -> green light, sound 3, Animation2: 1 s out, ResetBilet: 1 s back to the
//   origin, upright and full size, then WaitAndUpdateGame.
#include <vector>

#include "interaction/turn_lifecycle.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/tween/tween.h"

namespace aj {

class CheckInGameManager : public QueueGame<CheckInGameManager> {
public:
    static constexpr float kTicketScale = 0.514073f;  ///< ticket shown on the counter
    static constexpr float kTicketInMachineScale = 0.3804777f;
    static constexpr int kInMachineSortingOrder = 139;  ///< below the machine's own drawing
    static constexpr float kTicketStepSeconds = 1;
    static constexpr float kCheckSeconds = 1;  ///< inside the machine before it accepts
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kTurnSeconds = 0.4f;
    static constexpr int kAcceptedSound = 3;
    static constexpr int kFirstPraiseSound = 4;  ///< praise is one of 4, 5, 6
    static constexpr int kPraiseSounds = 3;

    std::vector<Held<GameObject>> passportSet;  ///< the tickets; a passenger's is entry id - 1
    Held<GameObject> passport;                  ///< declared; this game does not read it
    Held<GameObject> checkMakinapos;            ///< innermost point of the ticket's way into the machine
    Held<GameObject> checkMakinapos2;           ///< the slot: where the ticket goes in and comes out
    Held<GameObject> green;                     ///< the machine's light, on while a ticket is accepted
    Held<GameObject> machine;                   ///< where the tutorial hand points
    Held<GameObject> praise;                    ///< sparkle at the slot, played when the machine takes a ticket

    CheckInGameManager();

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        TurnLifecycle::describe(t);
        t.field("passportSet", &Self::passportSet)
            .field("passport", &Self::passport)
            .field("checkMakinapos", &Self::checkMakinapos)
            .field("checkMakinapos2", &Self::checkMakinapos2)
            .field("green", &Self::green)
            .field("machine", &Self::machine)
            .field("praise", &Self::praise)
            .method("ShowTicket", &Self::ShowTicket)
            .method("UpdatePassportSet", &Self::UpdatePassportSet)
            .method("Animation", &Self::Animation)
            .method("WaitCheck", &Self::WaitCheck)
            .method("WaitCheck2", &Self::WaitCheck2)
            .method("Animation2", &Self::Animation2)
            .method("DelaySound", &Self::DelaySound)
            .method("ResetBilet", &Self::ResetBilet)
            .method("ResetPassportSet", &Self::ResetPassportSet)
            .method("PassportStampCompleted", &Self::PassportStampCompleted)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// The current passenger has arrived: its ticket pops up and input opens.
    void ShowTicket();
    /// Pops up the current passenger's ticket and starts the tutorial hand towards the machine.
    void UpdatePassportSet();
    /// Stuck: the hand from the ticket on the counter to the machine.
    HintCue stuckHintCue() override;
    /// A drop on "makina" (id 2) starts the ticket's way in; any other target sends it back.
    void OnReleaseHitGameObjectDetection(GameObject* hitGameObject) override;
    /// From the slot into the machine.
    void Animation();
    void WaitCheck();
    /// `time` s inside, then the machine accepts: green light, sound 3, the ticket comes out.
    Routine WaitCheck2(float time);
    /// From inside back to the slot.
    void Animation2();
    /// Praise once the acceptance sound has played.
    Routine DelaySound();
    /// Back upright and full size at the origin; the ticket stays out of play.
    void ResetBilet();
    /// Shrinks the current passenger's ticket away.
    void ResetPassportSet();
    /// Unused by the counter itself; ends the turn like an accepted document would.
    void PassportStampCompleted(GameObject* stamp);

    /// The current passenger's ticket, if any.
    GameObject* currentTicket() const;

    /// Logs each ticket part the scene lacks (at load).
    void checkParts(NameCheck& n) const;

protected:
    void OnArrivedAtDesk() override { ShowTicket(); }
    void OnWalkOffStarted() override { ResetPassportSet(); }

private:
    Routine PostTheTicket();
    TweenHandle ticketStep_;  // the ticket's step now under way
};

}  // namespace aj
