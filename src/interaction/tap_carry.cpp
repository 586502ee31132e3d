#include "interaction/tap_carry.h"

#include <algorithm>
#include <cmath>

#include "interaction/id.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/easing.h"
#include "shell/audio/setting_switch.h"

namespace aj {

namespace {

constexpr const char* kGlowSprite = "glow";
constexpr Color kGlowColour{1.0f, 0.8f, 0.22f, 1};
constexpr float kGlowPulseHz = 1.4f;
constexpr float kGlowAlpha = 0.82f, kGlowAlphaSwing = 0.18f;
constexpr float kGlowGrowth = 1.7f, kGlowMargin = 1.0f;  // world units around the thing
constexpr float kGlowBehind = 0.01f;                     // farther by this: drawn just before it
constexpr float kPickVolume = 0.8f;
constexpr const char* kSoundSwitch = "Sound";

bool samePlace(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-4f; }

/// The size the thing is drawn at, in world units: its sprite, else its box, else one unit.
Vec2 drawnSize(World& w, const GameObject& o) {
    Vec2 local{1, 1};
    if (const auto* sr = o.get<SpriteRenderer>(); sr && !sr->sprite.empty()) local = spriteWorldSize(w, sr->sprite);
    else if (const auto* box = o.get<BoxCollider2D>()) local = box->size();
    const Affine2& m = o.worldMatrix();
    return {local.x * m.applyLinear({1, 0}).length(), local.y * m.applyLinear({0, 1}).length()};
}

struct SortKey {
    std::string layer = "Default";
    int order = 0;
    float z = 0;
};

/// Where the thing sorts among the scene's top-level draws: its outermost sorting group, or
/// its own sprite.
SortKey sortKeyOf(const GameObject& o) {
    SortKey key;
    key.z = o.position().z;
    if (const auto* sr = o.get<SpriteRenderer>()) {
        key.layer = sr->sortingLayer;
        key.order = sr->sortingOrder;
    }
    for (const GameObject* p = &o; p; p = p->parent())
        if (const auto* g = p->get<SortingGroup>(); g && g->enabled()) {
            key.layer = g->sortingLayer;
            key.order = g->sortingOrder;
            key.z = p->position().z;
        }
    return key;
}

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
    if (!held_) {
        up_ = false;
        return;
    }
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
    if (GameObject* before = settling_.get(); before && ownsScale_) before->setLocalScale(restingScale_);
    settling_ = nullptr;
    object_ = &o;
    holding_ = true;
    restingScale_ = writtenScale_ = o.localScale();
    ownsScale_ = true;
    grown_ = 0;
    liftedAt_ = o.localPosition();
    waited_ = glowTime_ = 0;
    carrying_ = false;
    placeGlow(w, o, 0);
    playPick(w);
    log().debug("tap-to-carry: lifted " + o.name());
}

void TapCarry::end(World& w) {
    if (GameObject* g = glow_.get()) w.destroy(*g);
    glow_ = nullptr;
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
    return Step::SendBack;
}

void TapCarry::tickLook(World& w) {
    const float dt = w.time().unscaledDeltaTime;
    GameObject* o = holding_ ? object_.get() : settling_.get();
    if (!o) return;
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
    GameObject* g = glow_.get();
    if (!g) {
        g = &w.create("LiftGlow");
        auto& sr = g->add<SpriteRenderer>();
        sr.sprite = {kGlowSprite};
        glow_ = g;
    }
    auto* sr = g->get<SpriteRenderer>();
    const SortKey key = sortKeyOf(o);
    sr->sortingLayer = key.layer;
    sr->sortingOrder = key.order;
    const float pulse = std::sin(seconds * kGlowPulseHz * 2 * 3.14159265f);
    sr->color = kGlowColour;
    sr->color.a = std::clamp(kGlowAlpha + kGlowAlphaSwing * pulse, 0.0f, 1.0f) * std::min(1.0f, grown_ * 2 + 0.2f);
    const Vec2 size = drawnSize(w, o);
    const Vec2 glow = spriteWorldSize(w, sr->sprite);
    if (glow.x > 0 && glow.y > 0)
        g->setLocalScale(
            {(size.x * kGlowGrowth + kGlowMargin) / glow.x, (size.y * kGlowGrowth + kGlowMargin) / glow.y, 1});
    const Vec3 at = o.position();
    g->setPosition({at.x, at.y, key.z + kGlowBehind});
}

void TapCarry::playPick(World& w) {
    if (!readSwitch(w, kSoundSwitch)) return;
    GameObject* s = sound_.get();
    if (!s) {
        s = &w.create("LiftSound");
        auto& source = s->add<AudioSource>();
        source.clip = {kPickClip};
        source.volume = kPickVolume;
        sound_ = s;
    }
    if (auto* source = s->get<AudioSource>()) source->play();
}

}  // namespace aj
