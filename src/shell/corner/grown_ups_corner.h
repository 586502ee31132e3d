#pragma once
// The grown-ups' corner of the menu, behind the adult's question: tap-to-carry and short rounds
// on or off, music and effects volume in five steps, starting the journey again after a second
// yes, and saving what just happened as a replay file, with a line that says where it went.
// Lives on the corner's panel, which the question shows; every opening shows the settings as stored.
// After a start again, "bring back" stands where "start again" was until the new journey's first
// station is finished.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace aj {

class GrownUpsCorner : public Component {
public:
    Held<Image> tapSwitch;                  ///< on and off drawings ("_off" suffix)
    Held<Image> shortSwitch;                ///< the same for short rounds
    std::vector<Held<Image>> musicSteps;    ///< five, quiet to loud; lit up to the stored step
    std::vector<Held<Image>> effectsSteps;  ///< the same for the effects
    Held<GameObject> confirmation;          ///< the tick and cross that ask once more
    Held<GameObject> startAgain;            ///< hidden while the kept journey is offered
    Held<GameObject> bringBack;             ///< shown while it is
    Held<GameObject> saveButton;            ///< "save what just happened"; the report takes its place
    Held<GameObject> saveLine;              ///< holds the report
    Held<Text> saveReport;                  ///< where the replay went

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("tapSwitch", &Self::tapSwitch)
            .field("shortSwitch", &Self::shortSwitch)
            .field("musicSteps", &Self::musicSteps)
            .field("effectsSteps", &Self::effectsSteps)
            .field("confirmation", &Self::confirmation)
            .field("startAgain", &Self::startAgain)
            .field("bringBack", &Self::bringBack)
            .field("saveButton", &Self::saveButton)
            .field("saveLine", &Self::saveLine)
            .field("saveReport", &Self::saveReport)
            .method("SaveSession", &Self::SaveSession)
            .method("ToggleTapToCarry", &Self::ToggleTapToCarry)
            .method("ToggleShortRounds", &Self::ToggleShortRounds)
            .method("SetMusicVolume", &Self::SetMusicVolume)
            .method("SetEffectsVolume", &Self::SetEffectsVolume)
            .method("AskStartAgain", &Self::AskStartAgain)
            .method("StartAgain", &Self::StartAgain)
            .method("KeepJourney", &Self::KeepJourney)
            .method("BringJourneyBack", &Self::BringJourneyBack)
            .method("Close", &Self::Close);
    }

    void onEnable() override;
    void update() override;

    void ToggleTapToCarry();
    void ToggleShortRounds();
    /// Step 1..5; heard at once on what plays.
    void SetMusicVolume(int step);
    void SetEffectsVolume(int step);
    /// Shows the confirmation; only its tick starts the journey again.
    void AskStartAgain();
    void StartAgain();
    void KeepJourney();
    /// The journey the last start again replaced, while it is offered.
    void BringJourneyBack();
    /// Asks the session's record for a replay file; the answer shows in the next frames.
    void SaveSession();
    void Close();

private:
    void show();
    void showSaveButton(bool shown);
    int answersShown_ = 0;
};

}  // namespace aj
