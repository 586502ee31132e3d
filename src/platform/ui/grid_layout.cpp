/*
 * Places children in cells column by column and then sizes its own rect around them. It runs on
 * each late update, overwriting the children's anchors, pivot, size and anchored position.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace aj {

void GridLayout::Arrange() {
    const int perColumn = std::max(1, rows);
    int placed = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject* c = gameObject().child(i);
        if (!c || !c->activeSelf()) continue;
        auto* rt = c->get<RectTransform>();
        if (!rt) continue;
        // Cells fill downwards before moving right: with rows = 2, the fourth child (placed = 3)
        // gets column 1, row 1. Inactive children and those without a RectTransform use up no
        // cell.
        const int col = placed / perColumn, row = placed % perColumn;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {padding.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                                -(padding.y + static_cast<float>(row) * (cellSize.y + spacing.y))};
        ++placed;
    }
    if (auto* own = gameObject().get<RectTransform>()) {
        // Rounds up, so 5 children in 2 rows need 3 columns; with the default sizes the rect
        // becomes 680 by 460.
        const int cols = (placed + perColumn - 1) / perColumn;
        const int usedRows = std::min(placed, perColumn);
        own->sizeDelta = {2 * padding.x + static_cast<float>(cols) * cellSize.x +
                              static_cast<float>(std::max(0, cols - 1)) * spacing.x,
                          2 * padding.y + static_cast<float>(usedRows) * cellSize.y +
                              static_cast<float>(std::max(0, usedRows - 1)) * spacing.y};
    }
}

}  // namespace aj
