/*
 * Turns taps, drags and swipes into a queue of pointer steps and plays them one per tick. World
 * points and objects are converted to screen pixels when the gesture is queued, so a target that
 * moves afterwards is not followed. Gestures are built by tapScreen, swipe or tapToCarry, which
 * append to the same queue and so play in the order of the calls. A wait step sets readyAt_, which
 * holds back the steps behind it and keeps busy true.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interaction/autoplay/autoplay.h"

#include "interaction/tap_carry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {
constexpr float kHoldSeconds = 0.1f;  // still before a release, so nothing glides on
// Turns seconds into a number of steps, assuming 60 ticks a second; at 30 a swipe takes twice as
// long.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLookSeconds = 0.35f;  // between the tap that lifts and the tap that carries
}  // namespace

// The small slack keeps rounding from costing an extra frame; tick uses the same one, so the two
// agree on when a pause is over.
bool AutoplayFinger::busy() const { return !steps_.empty() || world_.time().unscaledTime + 1e-9 < readyAt_; }

Vec2 AutoplayFinger::screenSize() const { return world_.pointer().screenSize(); }

Vec2 AutoplayFinger::worldToScreen(Vec2 p) const {
    if (Camera* cam = Camera::main(world_)) return cam->worldToScreen(p, screenSize());
    const Vec2 size = screenSize();
    // World units per pixel for a view 15.36 units high: at 1536 pixels k is 0.01, so the point
    // (1, 1) lies 100 pixels right of the centre and 100 above it. The y term is subtracted
    // because screen y grows downwards.
    const float k = 2 * 7.68f / size.y;  // the default view, centred on the origin
    return {size.x / 2 + p.x / k, size.y / 2 - p.y / k};
}

Vec2 AutoplayFinger::screenPointOf(const GameObject& o) const {
    if (Canvas::of(o)) return screenRectOf(o, screenSize()).center();
    // The offset goes through the world matrix, so the object's scale and rotation move the point
    // too.
    if (auto* box = o.get<BoxCollider2D>()) return worldToScreen(o.worldMatrix().apply(box->offset()));
    return worldToScreen(o.position().xy());
}

void AutoplayFinger::tapScreen(Vec2 s) {
    // Two steps, so the press and the release fall in different ticks.
    steps_.push_back({Step::Press, s});
    steps_.push_back({Step::Release, s});
}

void AutoplayFinger::tap(Vec2 p) { tapScreen(worldToScreen(p)); }
void AutoplayFinger::tap(const GameObject& o) { tapScreen(screenPointOf(o)); }

bool AutoplayFinger::tapsToCarry() const { return tapToCarryOn(world_); }

void AutoplayFinger::dragScreen(Vec2 from, Vec2 to, float seconds) { swipe({from, to}, seconds); }

void AutoplayFinger::dragScreenPath(const std::vector<Vec2>& points, float seconds) {
    if (points.empty()) return;
    // Only the ends matter for taps; the points between are dropped.
    if (tapsToCarry()) return tapToCarry(points.front(), points.back());
    swipe(points, seconds);
}

void AutoplayFinger::swipe(const std::vector<Vec2>& points, float seconds) {
    if (points.empty()) return;
    steps_.push_back({Step::Press, points.front()});
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
    // Moves are shared out by length to keep the speed even: 0.6 s is 36 moves, which legs of 300
    // and 100 pixels split into 27 and 9. Each leg gets at least two, so a very short swipe can
    // last longer than asked.
    const int frames = std::max(2, static_cast<int>(std::lround(seconds / kFrame)));
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // When all points coincide the total is 0, and equal shares avoid dividing by it.
        const float share = total > 0 ? (b - a).length() / total : 1.0f / static_cast<float>(points.size() - 1);
        const int n = std::max(2, static_cast<int>(std::lround(share * static_cast<float>(frames))));
        // Counts from 1 because the press already stands at the leg's start; the last move reaches
        // its end.
        for (int k = 1; k <= n; ++k) steps_.push_back({Step::Move, a + (b - a) * (static_cast<float>(k) / n)});
    }
    const int hold = static_cast<int>(std::lround(kHoldSeconds / kFrame));
    for (int i = 0; i < hold; ++i) steps_.push_back({Step::Move, points.back()});
    steps_.push_back({Step::Release, points.back()});
}

void AutoplayFinger::tapToCarry(Vec2 thing, Vec2 target) {
    tapScreen(thing);
    pause(kLookSeconds);
    tapScreen(target);
    // Covers the carry and two frames more, so the next gesture does not begin while the thing is
    // still travelling.
    pause(TapCarry::kCarrySeconds + kFrame * 2);
}

void AutoplayFinger::drag(Vec2 from, Vec2 to, float seconds) {
    if (!tapsToCarry()) return swipe({worldToScreen(from), worldToScreen(to)}, seconds);
    // A drag pressed off the pivot ends with the pivot that far from the finger: tap there.
    Vec2 grab{};
    // With the pivot at x = 2, a press at 2.5 and a target of 8, grab is 0.5 and the second tap
    // goes to 7.5. Where no collider is hit, grab stays zero.
    if (BoxCollider2D* c = overlapPoint(world_, from)) grab = from - c->gameObject().position().xy();
    tapToCarry(worldToScreen(from), worldToScreen(to - grab));
}

void AutoplayFinger::drag(const GameObject& what, const GameObject& onto, float seconds) {
    // Pressed at the pivot, so the dragged object's pivot, where drops are judged, ends on the target.
    const Vec2 from = Canvas::of(what) ? screenPointOf(what) : worldToScreen(what.position().xy());
    if (tapsToCarry()) return tapToCarry(from, screenPointOf(onto));
    swipe({from, screenPointOf(onto)}, seconds);
}

// Being a queued step, the pause counts from the tick that reaches it, not from this call.
void AutoplayFinger::pause(float seconds) { steps_.push_back({Step::Wait, {}, seconds}); }

void AutoplayFinger::noteFirstPress() {
    // How long a child waits from the scene's opening to the first thing worth touching.
    const Time& t = world_.time();
    // The start time stands for the visit, so the later presses of the same visit log nothing.
    if (firstPressScene_ == t.sceneStartTime) return;
    firstPressScene_ = t.sceneStartTime;
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: first press in '%s' %.2f s after it opened",
                  world_.currentScene().c_str(), t.timeSinceLevelLoad());
    log().info(line);
}

void AutoplayFinger::tick() {
    const double now = world_.time().unscaledTime;
    // At most one step is played per call, which is what spreads a swipe over time.
    if (steps_.empty() || now + 1e-9 < readyAt_) return;
    const Step s = steps_.front();
    steps_.pop_front();
    Pointer& pointer = world_.pointer();
    switch (s.kind) {
        case Step::Press:
            pointer.press(s.at);
            noteFirstPress();
            break;
        case Step::Move: pointer.move(s.at); break;
        case Step::Release: pointer.release(s.at); break;
        case Step::Wait: readyAt_ = now + s.seconds; break;
    }
}

}  // namespace aj
