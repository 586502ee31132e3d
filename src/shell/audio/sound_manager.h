#pragma once
// The sound effects and spoken announcements of one scene, played on a single audio source: a
// new effect cuts off the one before, nothing queues. Owns the sound switch ("Sound" setting).
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"

namespace aj {

class SoundManager : public Component {
public:
    Held<AudioSource> main;            ///< the one source every effect of the scene plays on
    std::vector<AudioClipRef> sounds;  ///< the scene's clips, addressed by index
    bool isSoundActive = true;         ///< set from the "Sound" setting on creation
    Held<Image> soundButton;           ///< the scene's sound switch picture, if it has one
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    Color normalColor = kWhite;  ///< carried, not used: "on" is always plain white

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("main", &Self::main)
            .field("sounds", &Self::sounds)
            .field("soundButton", &Self::soundButton)
            .field("disabledColor", &Self::disabledColor)
            .field("normalColor", &Self::normalColor)
            .method("PlaySound", &Self::PlaySound)
            .method("StopMainSfx", &Self::StopMainSfx)
            .method("ChangeSound", &Self::ChangeSound);
    }

    void awake() override;

    /// Plays clip `soundId` from its start, cutting off the current one; ignored while sound is
    /// off or for an index outside `sounds`.
    void PlaySound(int soundId);
    /// Stops `main` and clears its clip.
    void StopMainSfx();
    /// Toggles the sound switch and stores it; the effect now playing plays on.
    void ChangeSound();

    /// Length of clip `soundId` in seconds, known with sound off too (0 outside the list).
    float ClipLength(int soundId) const;
    /// Waits as long as clip `soundId` lasts, sound on or off: `co_await sound->untilEndOf(k)`.
    TimeAwaiter untilEndOf(int soundId) const { return wait(ClipLength(soundId)); }
};

}  // namespace aj
