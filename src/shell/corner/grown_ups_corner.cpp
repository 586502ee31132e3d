/*
 * Draws the stored settings and the journey on offer, and turns the corner's buttons into changes
 * of that store. The setting methods store first and then call show, which reads everything back,
 * so the pictures follow the store and not a copy held here. Saving a replay runs apart from this:
 * SaveSession only files a request, and update watches the answer count of SessionSave to learn
 * that a reply has come.
 */
#include "shell/corner/grown_ups_corner.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/audio/setting_switch.h"
#include "shell/audio/volume_steps.h"
#include "shell/corner/kept_journey.h"
#include "shell/session/session_save.h"
#include "shell/settings/short_rounds.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {
/// The drawings carry the state, so they are never tinted.
void light(World& w, const std::vector<Held<Image>>& steps, int step) {
    // Step 3 lights indexes 0, 1 and 2 and shows the others as off.
    for (size_t i = 0; i < steps.size(); ++i) tintSwitch(w, steps[i], static_cast<int>(i) < step, kWhite);
}
}  // namespace

void GrownUpsCorner::onEnable() {
    show();
    showSaveButton(true);
    const SessionSave* save = world().findSystem<SessionSave>();
    answersShown_ = save ? save->answers() : 0;  // a visit shows only its own saves
}

void GrownUpsCorner::update() {
    const SessionSave* save = world().findSystem<SessionSave>();
    // The count, not the text, marks a new answer, so a second report with the same wording is
    // noticed too.
    if (!save || save->answers() == answersShown_) return;
    answersShown_ = save->answers();
    if (saveReport) saveReport->text = save->lastAnswer();
    showSaveButton(false);
}

void GrownUpsCorner::showSaveButton(bool shown) {
    if (saveButton) saveButton->setActive(shown);
    if (saveLine) saveLine->setActive(!shown);
}

void GrownUpsCorner::SaveSession() { world().system<SessionSave>().request(); }

// The switches show what is stored, not this run's --tap-to-carry or --short-rounds.
void GrownUpsCorner::show() {
    tintSwitch(world(), tapSwitch, tapToCarryStored(world()), kWhite);
    tintSwitch(world(), shortSwitch, kShortRounds.stored(world()), kWhite);
    light(world(), musicSteps, volumeStep(world(), VolumeKind::Music));
    light(world(), effectsSteps, volumeStep(world(), VolumeKind::Effects));
    // keptJourney also removes a kept file whose offer has ended, so drawing the corner can delete
    // that file.
    const bool offered = keptJourney(world()).has_value();
    if (startAgain) startAgain->setActive(!offered);
    if (bringBack) bringBack->setActive(offered);
}

void GrownUpsCorner::ToggleTapToCarry() {
    // Flips the stored value, which may differ from the mode this run was started in.
    storeTapToCarry(world(), !tapToCarryStored(world()));
    show();
}

void GrownUpsCorner::ToggleShortRounds() {
    kShortRounds.store(world(), !kShortRounds.stored(world()));
    show();
}

void GrownUpsCorner::SetMusicVolume(int step) {
    storeVolumeStep(world(), VolumeKind::Music, step);
    show();
}

void GrownUpsCorner::SetEffectsVolume(int step) {
    storeVolumeStep(world(), VolumeKind::Effects, step);
    show();
}

void GrownUpsCorner::AskStartAgain() {
    if (confirmation) confirmation->setActive(true);
}

void GrownUpsCorner::StartAgain() {
    // Only from the confirmation: a stray call while it is hidden does nothing.
    if (!confirmation || !confirmation->activeSelf()) return;
    startAgainKeepingJourney(world());
    confirmation->setActive(false);
    show();
}

void GrownUpsCorner::KeepJourney() {
    if (confirmation) confirmation->setActive(false);
}

void GrownUpsCorner::BringJourneyBack() {
    bringJourneyBack(world());
    // Drawn again whatever the result, because show asks afresh which of the two buttons belongs
    // on screen.
    show();
}

void GrownUpsCorner::Close() {
    // The next opening starts without the question of a visit before.
    if (confirmation) confirmation->setActive(false);
    gameObject().setActive(false);
}

}  // namespace aj
