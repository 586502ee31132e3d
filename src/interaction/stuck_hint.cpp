/*
 * Shows and hides a hint for the thing to take next, and holds small helpers for the hand and the
 * glow. StuckHint::step is the clock: each call adds to waited_ and turns the result into show or
 * hide. Both show and progress go through hide first, so at most one hint is out. hand_ marks a
 * hand as the hint's own, which is how step tells it from one the station is showing.
 */
#include "interaction/stuck_hint.h"

#include <cmath>

#include "interaction/glow_behind.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
constexpr float kHandSpeed = 5;  // units per second, as the tutorial's
constexpr Color kGlowColour{1.0f, 0.82f, 0.2f, 1};
constexpr float kGlowPulseHz = 1.2f;
constexpr float kGlowAlpha = 0.55f, kGlowAlphaSwing = 0.3f;  // over the thing: it must still show
}  // namespace

bool offeredToTake(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const auto* box = o->get<BoxCollider2D>();
    // The absolute value lets a thing mirrored by a negative x scale count as grown.
    return box && box->enabled() && std::fabs(o->lossyScale().x) > 0.1f;
}

Vec3 colliderCentre(const GameObject& o) {
    const auto* box = o.get<BoxCollider2D>();
    if (!box) return o.position();
    const Vec2 at = o.worldMatrix().apply(box->offset());
    return {at.x, at.y, o.position().z};
}

bool onScreen(World& w, const GameObject& o, float marginShare) {
    Camera* cam = Camera::main(w);
    if (!cam) return true;
    const Vec2 size = w.pointer().screenSize();
    const Vec2 at = cam->worldToScreen(o.position().xy(), size);
    // The margin comes from the height on both axes: on a 1920 by 1080 screen, 0.08 gives 86.4
    // pixels at every edge.
    const float m = size.y * marginShare;
    return at.x > m && at.x < size.x - m && at.y > m && at.y < size.y - m;
}

void loopHand(GameObject& hand, Vec3 to) {
    moveTo(hand, to, {.speed = kHandSpeed, .ease = Ease::Linear, .loop = Loop::Restart, .ignoreTimeScale = true});
    hand.setActive(true);
}

void StuckHint::step(World& w, const HintCue& cue) {
    GameObject* ours = hand_.get();
    if (showing_ && ours && !ours->activeSelf()) hide(w);  // the station put the hand away itself
    const bool stationsHand = cue.hand && cue.hand->activeSelf() && cue.hand != hand_.get();
    if (!cue.thing || stationsHand) {
        hide(w);
        waited_ = 0;
        return;
    }
    waited_ += w.time().deltaTime;
    const float over = waited_ - kFirstSeconds;
    // The clock keeps running while the hint shows, so it is due from 6 to 10 seconds, 16 to 20
    // and so on. At 17, over is 11 and the remainder 1, which is below 4; at 11 the remainder is
    // 5, so it hides.
    const bool due = over >= 0 && std::fmod(over, kRepeatSeconds) < kShowSeconds;
    if (!due) {
        hide(w);
        return;
    }
    if (!showing_ || shownThing_.get() != cue.thing) show(w, cue);
    if (glow_) {
        glowTime_ += w.time().unscaledDeltaTime;
        placeGlow(w, *cue.thing);
    }
}

void StuckHint::progress(World& w) {
    hide(w);
    waited_ = 0;
}

void StuckHint::show(World& w, const HintCue& cue) {
    hide(w);
    showing_ = true;
    shownThing_ = cue.thing;
    if (!cue.hand) {
        glowTime_ = 0;
        placeGlow(w, *cue.thing);
        return;
    }
    hand_ = cue.hand;
    // Placed before loopHand, whose loop starts from where the hand stands.
    cue.hand->setPosition(cue.thing->position());
    if (cue.to) loopHand(*cue.hand, *cue.to);
    else cue.hand->setActive(true);
}

void StuckHint::hide(World& w) {
    if (!showing_) return;
    showing_ = false;
    shownThing_ = nullptr;
    if (GameObject* hand = hand_.get()) {
        // The loop restarts for ever, so it must be stopped here or it would go on moving the
        // hidden hand.
        stopTweens(*hand);
        hand->setActive(false);
    }
    hand_ = nullptr;
    removeGlow(w, glow_);
}

void StuckHint::placeGlow(World& w, const GameObject& thing) {
    Color c = kGlowColour;
    c.a = kGlowAlpha + kGlowAlphaSwing * std::sin(glowTime_ * kGlowPulseHz * 2 * 3.14159265f);
    placeGlowBehind(w, glow_, thing, c, "StuckHintGlow", {.growth = 1.5f, .margin = 1.2f, .inFront = true});
}

}  // namespace aj
