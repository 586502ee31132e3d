#pragma once
// Music and effects volume, five steps each, stored beside the music and sound switches. The
// steps are about 5 dB apart, so each one is heard as a step and the lowest is quiet but there;
// silence is what the switches are for.
#include <array>

namespace aj {

class World;

enum class VolumeKind { Music, Effects };

inline constexpr int kVolumeSteps = 5;
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kSoundVolumeKey = "SoundVolume";
/// Gain of step 1..5; step 5 plays each source as the scene sets it.
inline constexpr std::array<float, kVolumeSteps> kVolumeGains = {0.1f, 0.18f, 0.32f, 0.56f, 1.0f};

/// The stored step, 1..5; none stored gives 5, and a value outside 1..5 gives 5 with a log line.
int volumeStep(World& w, VolumeKind kind);
/// Stores `step` (clamped to 1..5) and applies it at once.
void storeVolumeStep(World& w, VolumeKind kind, int step);
/// Hands both stored steps to the audio system, so what plays and what starts later hears them.
void applyStoredVolumes(World& w);

}  // namespace aj
