// Sound in a page goes to Web Audio (web_audio_backend.cpp).
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace aj {

std::unique_ptr<AudioBackend> openWebAudioBackend(const Time& clock);

bool openAudioDevice(World& world) {
    auto& audio = world.system<AudioSystem>();
    if (audio.backend().audible()) return true;
    audio.setBackend(openWebAudioBackend(world.time()));
    return true;
}

void silenceAudioDevice() {}

}  // namespace aj
