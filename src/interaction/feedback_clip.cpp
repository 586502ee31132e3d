/*
 * Plays a short clip on a named object that is found or created on demand; the sound switch is
 * checked first, so a muted call creates nothing.
 */
#include "interaction/feedback_clip.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/audio/setting_switch.h"

namespace aj {

namespace {
constexpr const char* kSoundSwitch = "Sound";
}  // namespace

void playFeedbackClip(World& w, const char* source, const char* clip, float volume) {
    if (!readSwitch(w, kSoundSwitch)) return;
    GameObject* s = w.find(source);
    if (!s) s = &w.create(source);
    // An object found by name may still lack a source.
    auto* player = s->get<AudioSource>();
    if (!player) player = &s->add<AudioSource>();
    player->clip = {clip};
    player->volume = volume;
    player->play();
}

}  // namespace aj
