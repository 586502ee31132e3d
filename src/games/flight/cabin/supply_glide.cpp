/*
 * Waits until the row has been left alone for kIdleSeconds, then, if no wished supply is fully in
 * view, picks a scroll target and eases towards it over the following calls. idle_, gliding_ and
 * target_ carry the state between them.
 */
#include "games/flight/cabin/supply_glide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace aj {

void SupplyGlide::step(ScrollRect& row, const std::vector<int>& wished, bool busy, Vec2 screen, float dt) {
    if (busy || row.isDragging() || !row.content) {
        idle_ = 0;
        gliding_ = false;  // the child's own move wins
        return;
    }
    idle_ += dt;
    const Rect view = screenRectOf(row.viewport ? *row.viewport : row.gameObject(), screen);
    // Pixels the row travels as its normalized position goes from 0 to 1.
    const float range = screenRectOf(*row.content, screen).w - view.w;
    if (!gliding_) {
        if (idle_ < kIdleSeconds || range <= 0) return;
        const GameObject* first = nullptr;
        for (int n : wished) {
            const GameObject* tile = row.content->findChild("Item" + std::to_string(n));
            if (!tile) continue;
            const Rect r = screenRectOf(*tile, screen);
            if (r.x >= view.x && r.x + r.w <= view.x + view.w) return;  // one is in sight
            if (!first) first = tile;
        }
        if (!first) return;
        const float offCentre = screenRectOf(*first, screen).center().x - view.center().x;
        // With a range of 600 pixels, a tile 150 right of centre moves the target from 0.5 to
        // 0.75.
        target_ = std::clamp(row.normalizedPosition().x + offCentre / range, 0.0f, 1.0f);
        gliding_ = true;
    }
    const Vec2 at = row.normalizedPosition();
    // The exponential makes the pace independent of frame length: two half steps end where one
    // full step does.
    const float next = at.x + (target_ - at.x) * (1 - std::exp(-kRate * dt));
    const bool arrived = std::fabs(target_ - next) * range < 0.5f;  // within half a pixel
    row.stopMovement();
    row.setNormalizedPosition({arrived ? target_ : next, at.y});
    gliding_ = !arrived;
}

}  // namespace aj
