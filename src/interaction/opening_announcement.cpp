/*
 * Starts an opening clip and the microphone together, taking the microphone's time from the clip's
 * length.
 */
#include "interaction/opening_announcement.h"

namespace aj {

float announceOpening(SoundManager* sound, MicController* mic, int clip) {
    const float length = sound ? sound->ClipLength(clip) : 0;
    if (sound) sound->PlaySound(clip);
    if (mic) mic->ActivateMic(length - kMicLeadSeconds);
    return length;
}

}  // namespace aj
