#pragma once
// The one way every mini-game ends, run by any controller with its game's values:
//
//   before the panel: [stop the controller] levelComp <- true, the next station stored open
//                     [sound] [wait]
//   the panel:        [sound] [disableInput <- true] panel Load(), balloons shown
//   10 s later:       panel and balloons hidden, loading overlay shown
//   3 s later:        scene "Level"
//
// A controller's WaitEndGame just returns the sequence, so the ending needs neither the queue
// base nor the input base:
//
//   Routine WaitEndGame() {
//       return RunEndOfGame(*this, endingOf(Station::WeightCheck),
//                           {gameCompCanvas, balon, loading, soundManager}, &disableInput);
//   }
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"
#include "platform/sequence/routine.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/stations.h"

namespace aj {

/// How a game ends, from the start of WaitEndGame to the level map.
struct EndGameRules {
    float waitBeforePanel = 2;       ///< seconds between the level-completed flag and the panel
    int completionSound = 1;         ///< clip of the scene's SoundManager
    bool soundBeforeWait = false;    ///< play the sound with the flag rather than with the panel
    bool disableInput = true;        ///< close input for good when the panel shows
    bool disableController = false;  ///< stop the controller's per-frame step first
};

/// The scene fields of a controller's ending and announcements, declared once for every game:
///
///   class WeightCheckGameManager : public InputChecker, public GameEndingFields {
///       template <class Self> static void describe(TypeBuilder<Self>& t) {
///           GameEndingFields::describe(t);
struct GameEndingFields {
    Held<GameObject> gameCompCanvas;  ///< carries a GameCompleteCanvasController
    Held<GameObject> loading;         ///< overlay for the last 3 s
    Held<GameObject> balon;           ///< balloons shown with the panel
    Held<MicController> mik;          ///< the announcer's microphone

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("gameCompCanvas", &Self::gameCompCanvas)
            .field("loading", &Self::loading)
            .field("balon", &Self::balon)
            .field("mik", &Self::mik);
    }
};

/// The ending of each station's game.
const EndGameRules& endingOf(Station station);

/// What the ending shows; any of them may be missing from a scene.
struct EndOfGameScene {
    Held<GameObject> gameCompCanvas;  ///< carries a GameCompleteCanvasController
    Held<GameObject> balon;           ///< balloons shown with the panel
    Held<GameObject> loading;         ///< overlay for the last 3 s
    Held<SoundManager> soundManager;  ///< plays the completion sound
};

inline constexpr float kEndPanelSeconds = 10;
inline constexpr float kEndLoadingSeconds = 3;

/// The end-of-game sequence; start it as a routine of `controller`. `disableInput`, when given
/// and the rules say so, is set when the panel shows.
Routine RunEndOfGame(Component& controller, EndGameRules rules, EndOfGameScene scene, bool* disableInput = nullptr);

}  // namespace aj
