/*
 * Tells taps from drags and runs one lifted thing from lift to end. TapCarry::observe must come
 * first in a frame: it refreshes the gesture that step then reads, and advances the size and glow.
 * step decides whether the lift goes on, starts a carry or ends with a result for the owner. Every
 * ending passes through end, which hands the thing from object_ to settling_ so that tickLook can
 * ease its size back in later frames.
 */
#include "interaction/tap_carry.h"

#include <algorithm>
#include <cmath>

#include "interaction/feedback_clip.h"
#include "interaction/glow_behind.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/easing.h"

namespace aj {

namespace {

constexpr Color kGlowColour{1.0f, 0.8f, 0.22f, 1};
constexpr float kGlowPulseHz = 1.4f;
constexpr float kGlowAlpha = 0.82f, kGlowAlphaSwing = 0.18f;
constexpr float kPickVolume = 0.8f;

bool samePlace(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-4f; }

}  // namespace

void TapGesture::observe(World& w) {
    const Pointer& p = w.pointer();
    down_ = p.downThisFrame();
    up_ = p.upThisFrame() && !down_;
    if (down_) {
        held_ = true;
        tap_ = true;
        pressedAt_ = w.time().unscaledTime;
        pressScreen_ = p.screenPosition();
        pressWorld_ = pointerWorldPosition(w);
        return;
    }
    // A release whose press was not seen here is dropped, so it cannot end a tap.
    if (!held_) {
        up_ = false;
        return;
    }
    // On a screen 1080 pixels high the finger may stray 32.4 pixels. Once tap_ is false it stays
    // so until the next press, even if the finger comes back.
    const float slop = kSlopShare * p.screenSize().y;
    if ((p.screenPosition() - pressScreen_).length() > slop || w.time().unscaledTime - pressedAt_ > kTapSeconds)
        tap_ = false;
    if (up_) held_ = false;
}

void TapCarry::observe(World& w) {
    gesture_.observe(w);
    tickLook(w);
}

void TapCarry::lift(World& w, GameObject& o) {
    // The same thing may be lifted again while still easing back. Without this, a size of, say,
    // 1.05 would be taken as its resting size and each quick lift would leave it larger.
    if (GameObject* before = settling_.get(); before && ownsScale_) before->setLocalScale(restingScale_);
    settling_ = nullptr;
    object_ = &o;
    holding_ = true;
    restingScale_ = writtenScale_ = o.localScale();
    ownsScale_ = true;
    grown_ = 0;
    // The local position stays the same when only the parent moves, so riding along on a parent
    // does not end the lift.
    liftedAt_ = o.localPosition();
    waited_ = glowTime_ = 0;
    carrying_ = false;
    gaveUp_ = false;
    placeGlow(w, o, 0);
    playPick(w);
    log().debug("tap-to-carry: lifted " + o.name());
}

void TapCarry::end(World& w) {
    removeGlow(w, glow_);
    settling_ = object_.get();
    object_ = nullptr;
    holding_ = false;
    carrying_ = false;
}

TapCarry::Step TapCarry::step(World& w, const GameObject* held, const std::function<bool(Vec2)>& isTarget) {
    GameObject* o = object_.get();
    if (!o) {
        end(w);
        return Step::Gone;
    }
    const ID* id = o->get<ID>();
    // The position is compared only before the carry, because the carry itself moves the thing.
    const bool takenAway = held != o || !o->activeInHierarchy() || (id && id->id == IdValue::OutOfPlay) ||
                           (!carrying_ && !samePlace(o->localPosition(), liftedAt_));
    if (takenAway) {
        end(w);
        return Step::Gone;
    }
    const float dt = w.time().unscaledDeltaTime;
    if (carrying_) {
        carried_ = std::min(1.0f, carried_ + dt / kCarrySeconds);
        const Vec2 at = carryFrom_ + (carryTo_ - carryFrom_) * ease(Ease::InOutQuad, carried_);
        o->setPosition({at.x, at.y, 0});
        // The growth shrinks as the carry advances, so at carried_ = 1 the thing is back at its
        // resting size when the owner drops it.
        grown_ = 1 - carried_;
        if (ownsScale_) writeScale(*o, grown_);
        if (carried_ < 1) {
            placeGlow(w, *o, glowTime_);
            return Step::None;
        }
        end(w);
        log().debug("tap-to-carry: dropped at the tapped point");
        return Step::Drop;
    }
    // A press held longer than kTapSeconds also counts as strayed, so holding the lifted thing
    // without moving starts a drag too. A long press elsewhere does nothing, and the wait goes on.
    if (gesture_.strayed()) {
        const auto* box = o->get<BoxCollider2D>();
        if (box && box->containsPoint(gesture_.pressPoint())) {
            end(w);
            return Step::Drag;
        }
    }
    if (gesture_.tapEnded()) {
        const Vec2 at = gesture_.pressPoint();
        const auto* box = o->get<BoxCollider2D>();
        const bool onItself = box && box->containsPoint(at);
        // A tap on the thing itself sends it back even where isTarget would accept the point.
        if (onItself || !isTarget(at)) {
            end(w);
            return Step::SendBack;
        }
        carrying_ = true;
        carried_ = 0;
        carryFrom_ = o->position().xy();
        carryTo_ = at;
        return Step::None;
    }
    waited_ += dt;
    if (waited_ < kGiveUpSeconds) return Step::None;
    end(w);
    // Set after end, and cleared only by the next lift, so the owner can still read it once
    // SendBack is returned.
    gaveUp_ = true;
    return Step::SendBack;
}

void TapCarry::tickLook(World& w) {
    const float dt = w.time().unscaledDeltaTime;
    GameObject* o = holding_ ? object_.get() : settling_.get();
    if (!o) return;
    // This is an exact comparison, so any size set during a lift must go through writeScale, which
    // records it; otherwise the lift would give up its hold on the size.
    if (o->localScale() != writtenScale_) ownsScale_ = false;  // a game resized it: its size now
    if (holding_) {
        glowTime_ += dt;
        if (!carrying_) grown_ = std::min(1.0f, grown_ + dt / kGrowSeconds);
        if (ownsScale_) writeScale(*o, grown_);
        placeGlow(w, *o, glowTime_);
        return;
    }
    grown_ = std::max(0.0f, grown_ - dt / kGrowSeconds);
    if (ownsScale_) writeScale(*o, grown_);
    if (grown_ <= 0 || !ownsScale_) settling_ = nullptr;
}

void TapCarry::writeScale(GameObject& o, float share) {
    const float k = 1 + (kLiftScale - 1) * ease(Ease::OutCubic, share);
    writtenScale_ = restingScale_ * k;
    o.setLocalScale(writtenScale_);
}

void TapCarry::placeGlow(World& w, GameObject& o, float seconds) {
    const float pulse = std::sin(seconds * kGlowPulseHz * 2 * 3.14159265f);
    Color colour = kGlowColour;
    // The second factor fades the glow in with the growth: 0.2 at the start, full once grown_
    // reaches 0.4. The pulse alone runs between 0.64 and 1.
    colour.a = std::clamp(kGlowAlpha + kGlowAlphaSwing * pulse, 0.0f, 1.0f) * std::min(1.0f, grown_ * 2 + 0.2f);
    placeGlowBehind(w, glow_, o, colour, "LiftGlow");
}

void TapCarry::playPick(World& w) { playFeedbackClip(w, "LiftSound", kPickClip, kPickVolume); }

}  // namespace aj
