/*
 * Moves the audio system onto a real device and silences that device at exit.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aj {

bool openAudioDevice(World& world) {
    auto& audio = world.system<AudioSystem>();
    // A repeated call returns here and leaves the open device and its voices alone.
    if (audio.backend().audible()) return true;
    std::string error;
    auto backend = openSdlAudioBackend(error);
    // The old back end is replaced only after the new one has opened.
    if (!backend) {
        log().warning("audio: no sound device (" + error + "); playing silently");
        return false;
    }
    audio.setBackend(std::move(backend));
    return true;
}

void silenceAudioDevice() { haltSdlAudio(); }

}  // namespace aj
