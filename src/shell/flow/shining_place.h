#pragma once
// The one "shining place" of the level map. Every unlocked station not yet played in this run
// would show its available marker; after a restart that is every unlocked station, and a row of
// bouncing "next" arrows points nowhere in particular. Only the marker of the furthest such
// station (the next one to play) stays; the others are hidden. With tap-to-carry on, the map
// opens with that station on screen.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"

namespace aj {

/// On the parent of the stations, which are its children in game-index order.
class ShiningPlace : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    /// Called by the level map's start-up once it has shown the markers, so the map's first
    /// frame already shows the one; the markers do not change again while the map is open.
    void settle();
    /// Keeps the next station in view with tap-to-carry on, also when the camera started after
    /// the map's start-up and put itself back at its saved place.
    void lateUpdate() override;

private:
    void keepShiningInView();
    Held<GameObject> shining_;
    bool settled_ = false, viewed_ = false;
};

}  // namespace aj
