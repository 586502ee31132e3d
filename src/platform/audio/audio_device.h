#pragma once
// Sound through a real device, for the windowed game; headless runs and tests stay silent.
namespace aj {

class World;

/// Switches the world's audio to the default device. False when none could be opened: one log
/// line, and the silent back end keeps time as before. Call before the first scene loads, as
/// switching stops what plays.
bool openAudioDevice(World& world);
/// At the very end of a run: silences the device at once, without closing it (closing waits out
/// a device period); the process lets it go as it exits.
void silenceAudioDevice();

}  // namespace aj
