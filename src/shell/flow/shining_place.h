#pragma once
// The one "shining place" of the level map. Every unlocked station not yet played in this run
// shows its available marker; after a restart that is every unlocked station, and a row of
// bouncing arrows points nowhere in particular. This keeps the marker of the furthest such
// station (the next one to play) bouncing and lets the others stand still and faint. With
// tap-to-carry on, the map opens with that station on screen.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

/// On the parent of the stations, which are its children in game-index order.
class ShiningPlace : public Component {
public:
    float quietAlpha = 0.4f;  ///< opacity of the markers that do not shine

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("quietAlpha", &Self::quietAlpha);
    }

    /// Runs after the level map's start-up has shown the markers; the markers do not change
    /// again while the map is open.
    void lateUpdate() override;

private:
    bool settled_ = false;
};

}  // namespace aj
