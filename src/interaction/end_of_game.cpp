/*
 * Runs the closing sequence of a mini-game as one coroutine: record the station, play the
 * completion sound, show the completion panel, then the loading object, then load the level map.
 * What differs between games comes from a table of rules picked by station. Scene objects that are
 * unset are skipped without changing the timing.
 */
#include "interaction/end_of_game.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/flow/journey.h"
#include "shell/presentation/game_complete_canvas_controller.h"
#include "shell/progress/finished_station.h"

namespace aj {

namespace {
// With no wait the sound and the panel come in the same step, so soundBeforeWait makes no
// difference to these games.
constexpr EndGameRules kNoWait(int sound) { return {.waitBeforePanel = 0, .completionSound = sound}; }

// By game index. The two flight games with a free-running controller stop it first and keep
// input open; landing cheers at once, the cabin after its wait.
constexpr EndGameRules kEndings[kGameCount] = {
    {.waitBeforePanel = 2, .completionSound = 1},  // check-in counter
    {.waitBeforePanel = 2, .completionSound = 4},  // passport control
    kNoWait(1),                                    // weight check
    kNoWait(1),                                    // security check
    kNoWait(5),                                    // boarding gate
    {.waitBeforePanel = 1,
     .completionSound = 8,
     .soundBeforeWait = true,
     .disableInput = false,
     .disableController = true},  // plane landing
    {.waitBeforePanel = 1,
     .completionSound = 17,
     .soundBeforeWait = false,
     .disableInput = false,
     .disableController = true},                   // plane cabin
    kNoWait(5),                                    // bag claim
    {.waitBeforePanel = 2, .completionSound = 3},  // lost and found
};

void play(const Held<SoundManager>& sound, int clip) {
    if (SoundManager* s = sound.get()) s->PlaySound(clip);
}

void setActive(const Held<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->setActive(active);
}
}  // namespace

// Rows are picked by gameIndexOf, so their order in the table must match it.
const EndGameRules& endingOf(Station station) { return kEndings[gameIndexOf(station)]; }

// rules and scene are taken by value because they must survive the waits; controller and the flag
// behind disableInput are not copied and must live as long as the routine runs.
Routine RunEndOfGame(Component& controller, EndGameRules rules, EndOfGameScene scene, bool* disableInput) {
    if (rules.disableController) controller.setEnabled(false);
    Journey& journey = journeyOf(controller.world());
    // The station is recorded before the first wait, so a routine cut off during a pause has
    // already kept it.
    journey.stationFinished();
    keepFinishedStation(controller.world(), journey.gameIndex);
    if (rules.soundBeforeWait) play(scene.soundManager, rules.completionSound);
    if (rules.waitBeforePanel > 0) co_await wait(rules.waitBeforePanel);
    // Exactly one of the two play calls runs. Landing plays sound 8 at once and shows its panel 1
    // s later; the cabin waits 1 s, then plays 17 together with the panel.
    if (!rules.soundBeforeWait) play(scene.soundManager, rules.completionSound);
    // Set only after the wait, so input stays open until the panel comes: 2 s for the check-in
    // counter. A null pointer leaves input alone.
    if (rules.disableInput && disableInput) *disableInput = true;
    if (GameObject* canvas = scene.gameCompCanvas.get())
        if (auto* panel = canvas->get<GameCompleteCanvasController>()) panel->Load();
    setActive(scene.balon, true);
    co_await wait(kEndPanelSeconds);
    setActive(scene.gameCompCanvas, false);
    setActive(scene.balon, false);
    setActive(scene.loading, true);
    co_await wait(kEndLoadingSeconds);
    controller.world().loadScene("Level");
}

}  // namespace aj
