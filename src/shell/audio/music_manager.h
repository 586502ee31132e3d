#pragma once
// The game's music, on the audio source of its own object, and the music switch ("Music"
// setting). Lives on the object named "Music", which the menu finds by name.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"

namespace aj {

class MusicManager : public Component {
public:
    std::vector<AudioClipRef> musics;  ///< tracks; only track 0 is played
    bool isMusicActive = true;         ///< set from the "Music" setting on creation
    Held<Image> musicButton;           ///< the switch now on screen; the menu re-binds it
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    Color normalColor = kWhite;  ///< carried, not used: "on" is always plain white

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("musics", &Self::musics)
            .field("musicButton", &Self::musicButton)
            .field("disabledColor", &Self::disabledColor)
            .field("normalColor", &Self::normalColor)
            .method("PlaySound", &Self::PlaySound)
            .method("StopSound", &Self::StopSound)
            .method("ChangeSound", &Self::ChangeSound);
    }

    void awake() override;

    /// Starts track `soundId` from its beginning while music is on.
    void PlaySound(int soundId);
    void StopSound();
    /// Toggles the music switch and stores it; switching on restarts track 0.
    void ChangeSound();
    /// Tints the switch by the current state.
    void TintButton();
};

}  // namespace aj
