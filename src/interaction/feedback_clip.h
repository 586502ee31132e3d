#pragma once
// The small sounds the interaction pieces make on their own (a lift, a refused drop): each on a
// source of its own, so it mixes under whatever the scene's one source is saying instead of
// cutting it off, and only while the sound switch is on.
namespace aj {

class World;

/// Plays `clip` at `volume` (0..1) on the scene's source named `source` (made on first use).
void playFeedbackClip(World& w, const char* source, const char* clip, float volume);

}  // namespace aj
