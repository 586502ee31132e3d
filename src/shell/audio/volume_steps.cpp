/*
 * Keeps the volume steps in the settings store and turns them into gains for the audio system.
 * Storing a step saves it first and then applies both kinds, each read back through volumeStep(),
 * so the gains follow what is stored.
 */
#include "shell/audio/volume_steps.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"

namespace aj {

namespace {
const char* keyOf(VolumeKind kind) { return kind == VolumeKind::Music ? kMusicVolumeKey : kSoundVolumeKey; }

// A bad stored value is reported once a run, not at every scene that reads it.
struct VolumeWarnings final : System {
    explicit VolumeWarnings(World&) {}
    bool music = false;
    bool effects = false;
};

// Steps count from 1 and the table from 0: step 3 takes index 2, gain 0.32, and a step of 0 is
// clamped to 1, gain 0.1.
float gainOf(int step) { return kVolumeGains[static_cast<size_t>(std::clamp(step, 1, kVolumeSteps) - 1)]; }
}  // namespace

int volumeStep(World& w, VolumeKind kind) {
    const Settings& s = w.system<Storage>().settings();
    const int step = s.getInt(keyOf(kind), kVolumeSteps);
    if (step >= 1 && step <= kVolumeSteps) return step;
    VolumeWarnings& warned = w.system<VolumeWarnings>();
    // A reference, so that setting it below marks this kind only; a bad music step leaves the
    // effects warning still to come.
    bool& once = kind == VolumeKind::Music ? warned.music : warned.effects;
    if (!once)
        log().warning(std::string("settings: ") + keyOf(kind) + " is not a step from 1 to 5; playing at full volume");
    once = true;
    // The bad value stays in the store until storeVolumeStep() overwrites it.
    return kVolumeSteps;
}

void storeVolumeStep(World& w, VolumeKind kind, int step) {
    w.system<Storage>().settings().setInt(keyOf(kind), std::clamp(step, 1, kVolumeSteps));
    applyStoredVolumes(w);
}

void applyStoredVolumes(World& w) {
    AudioSystem& audio = w.system<AudioSystem>();
    audio.setMusicVolume(gainOf(volumeStep(w, VolumeKind::Music)));
    audio.setEffectsVolume(gainOf(volumeStep(w, VolumeKind::Effects)));
}

}  // namespace aj
