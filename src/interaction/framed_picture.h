#pragma once
// A picture drawn on a frame: an everyday thing on its round white tile. The frame's object is
// what the games pick up, drop and re-sort (999 while held, 650 after a slide back, a game's own
// order once placed); the picture, a child, keeps the frame's sorting layer and order so it stays
// on its tile through all of that. At equal order the child draws after its parent.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class FramedPicture : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    /// Takes the parent renderer's layer and order when they differ from its own.
    void lateUpdate() override;
};

}  // namespace aj
