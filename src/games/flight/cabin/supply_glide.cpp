#include "games/flight/cabin/supply_glide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace aj {

namespace {
bool has(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

Rect viewOf(const ScrollRect& row, Vec2 screen) {
    return screenRectOf(row.viewport ? *row.viewport : row.gameObject(), screen);
}

const GameObject* tileOf(const ScrollRect& row, int n) { return row.content->findChild("Item" + std::to_string(n)); }

bool inSight(const ScrollRect& row, const GameObject& tile, Vec2 screen) {
    const Rect view = viewOf(row, screen), r = screenRectOf(tile, screen);
    return r.x >= view.x && r.x + r.w <= view.x + view.w;
}
}  // namespace

bool SupplyGlide::glideTo(ScrollRect& row, int n, Vec2 screen) {
    const GameObject* tile = tileOf(row, n);
    if (!tile || inSight(row, *tile, screen)) return false;
    const Rect view = viewOf(row, screen);
    const Rect r = screenRectOf(*tile, screen);
    const float range = screenRectOf(*row.content, screen).w - view.w;
    if (range <= 0) return false;
    // The row moves the other way to its content: showing a tile past the right edge takes a
    // larger normalized position.
    const float margin = std::min(r.w * kMarginShare, (view.w - r.w) / 2);
    const float shift = r.x < view.x ? r.x - (view.x + margin) : r.x + r.w - (view.x + view.w - margin);
    target_ = std::clamp(row.normalizedPosition().x + shift / range, 0.0f, 1.0f);
    gliding_ = true;
    return true;
}

void SupplyGlide::step(ScrollRect& row, const std::vector<int>& wished, bool busy, Vec2 screen, float dt) {
    for (int n : wished)
        if (!has(seen_, n)) fresh_ = n;
    seen_ = wished;
    if (!has(wished, fresh_)) fresh_ = -1;  // served or expired meanwhile
    if (busy || row.isDragging() || !row.content) {
        idle_ = 0;
        gliding_ = false;  // the child's own move wins
        return;
    }
    idle_ += dt;
    if (fresh_ >= 0) {
        // The newest wish wins over a glide still under way, also when it is in sight already.
        gliding_ = false;
        glideTo(row, fresh_, screen);
        fresh_ = -1;
    }
    if (!gliding_ && idle_ >= kIdleSeconds) {
        // Back into sight only when none of the wished supplies shows.
        const bool anyInSight = std::any_of(wished.begin(), wished.end(), [&](int n) {
            const GameObject* tile = tileOf(row, n);
            return tile && inSight(row, *tile, screen);
        });
        if (!anyInSight)
            for (int n : wished)
                if (glideTo(row, n, screen)) break;
    }
    if (!gliding_) return;
    const float range = screenRectOf(*row.content, screen).w - viewOf(row, screen).w;
    const Vec2 at = row.normalizedPosition();
    const float next = at.x + (target_ - at.x) * (1 - std::exp(-kRate * dt));
    const bool arrived = std::fabs(target_ - next) * range < 0.5f;  // within half a pixel
    row.stopMovement();
    row.setNormalizedPosition({arrived ? target_ : next, at.y});
    gliding_ = !arrived;
}

}  // namespace aj
