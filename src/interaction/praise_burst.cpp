/*
 * Builds a short-lived glow object carrying its own sparkle burst, then leaves it to run itself.
 * The glow component keeps an age, turns it into alpha each update and destroys the object at the
 * end, so callers hold no handle.
 */
#include "interaction/praise_burst.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"

namespace aj {

namespace {

constexpr Color kPraiseGreen{0.35f, 0.9f, 0.4f, 1};
constexpr float kGlowAlpha = 0.8f;
constexpr float kGlowAcross = 3.4f;  // world units, fully swollen
constexpr float kSwellSeconds = 0.08f;
constexpr float kFadeFrom = 0.45f;  // seconds: full strength until here
constexpr int kGlowOrder = 19;      // just under the games' own bursts
constexpr const char* kLayer = "Overlay";

void addSparkle(GameObject& o) {
    auto& burst = o.add<ParticleBurst>();
    burst.sprite = {"sparkle"};
    burst.startColor = {0.85f, 1.0f, 0.7f, 1};
    burst.count = 12;
    burst.speed = 2.4f;
    burst.lifetime = kPraiseSeconds;
    burst.startSize = 0.55f;
    burst.endSizeFactor = 0.5f;
    burst.sortingLayer = kLayer;
    // Two above the glow, so the sparkles draw over it.
    burst.sortingOrder = kGlowOrder + 2;
    burst.play();
}

}  // namespace

void showPraise(World& w, Vec3 at) {
    GameObject& o = w.create("PraiseGlow");
    o.setPosition(at);
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = {"glow"};
    sr.sortingLayer = kLayer;
    sr.sortingOrder = kGlowOrder;
    sr.color = kPraiseGreen;
    sr.color.a = 0;
    const Vec2 size = spriteWorldSize(w, sr.sprite);
    // A sprite without a size would divide by zero; the scale is then left alone.
    if (size.x > 0 && size.y > 0) o.setLocalScale({kGlowAcross / size.x, kGlowAcross / size.y, 1});
    o.add<PraiseGlow>().update();  // lit in this very frame
    addSparkle(o);
}

void playPraiseBurst(GameObject* holder) {
    if (!holder) return;
    showPraise(holder->world(), holder->position());
    if (auto* burst = holder->get<ParticleBurst>()) burst->play();
    for (GameObject* child : holder->children())
        if (auto* burst = child->get<ParticleBurst>()) burst->play();
}

// Rises from half to full, holds, then falls linearly: at age 0.575 s it is 1 - 0.125 / 0.25 =
// 0.5.
float PraiseGlow::strength() const {
    if (age_ < kSwellSeconds) return 0.5f + 0.5f * age_ / kSwellSeconds;
    if (age_ < kFadeFrom) return 1;
    return std::max(0.0f, 1 - (age_ - kFadeFrom) / (kPraiseSeconds - kFadeFrom));
}

void PraiseGlow::update() {
    // Tested before drawing; the return keeps a destroyed glow from being touched.
    if (age_ >= kPraiseSeconds) {
        world().destroy(gameObject());
        return;
    }
    // Alpha is set before the age advances, so the first call shows strength 0.5, alpha 0.4.
    if (auto* sr = gameObject().get<SpriteRenderer>()) sr->color.a = kGlowAlpha * strength();
    age_ += world().time().deltaTime;
}

}  // namespace aj
