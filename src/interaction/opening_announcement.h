#pragma once
// The opening announcement every mini-game starts with: 1 s after the scene starts, a clip of
// the scene's SoundManager and the announcer's microphone for the clip's length minus 0.4 s.
//
//   Routine Delay() {
//       co_await wait(kOpeningDelaySeconds);
//       soundManager = gameObject().get<SoundManager>();
//       announceOpening(soundManager, mik, 0);
//       ...the game's own start
//   }
//
// A game's own WaitAndStartTheGame(time) is a Routine of the same shape: co_await wait(time),
// then the turn's first step.
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"

namespace aj {

inline constexpr float kOpeningDelaySeconds = 1;
/// The microphone comes down this long before the clip ends.
inline constexpr float kMicLeadSeconds = 0.4f;

/// Plays `clip` and raises the microphone for its length minus kMicLeadSeconds; the length
/// (0 without a sound player).
float announceOpening(SoundManager* sound, MicController* mic, int clip);

}  // namespace aj
