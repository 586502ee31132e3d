#pragma once
// Lays the active children of its object out in a grid of equal cells, filled row by row from the
// top left, and sizes its own rect to hold them, so a scroll view's content grows with its
// entries (a list built at run time, say).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class GridLayout : public Component {
public:
    Vec2 cellSize{200, 200};  ///< reference pixels
    Vec2 spacing{20, 20};     ///< between cells
    Vec2 padding{20, 20};     ///< around the grid
    int rows = 1;             ///< cells per column; columns grow as needed

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("cellSize", &Self::cellSize)
            .field("spacing", &Self::spacing)
            .field("padding", &Self::padding)
            .field("rows", &Self::rows);
    }

    void lateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace aj
