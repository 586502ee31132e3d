#include "interaction/glow_behind.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"

namespace aj {

namespace {

constexpr const char* kGlowSprite = "glow";
constexpr float kGlowBehind = 0.01f;  // farther by this: drawn just before the thing
constexpr const char* kFrontLayer = "Overlay";
constexpr int kFrontOrder = 800;  // under the hint hand's 900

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

void placeGlowBehind(World& w, Held<GameObject>& glow, const GameObject& thing, Color colour, const char* name,
                     GlowSize size) {
    GameObject* g = glow.get();
    if (!g) {
        g = &w.create(name);
        g->add<SpriteRenderer>().sprite = {kGlowSprite};
        glow = g;
    }
    auto* sr = g->get<SpriteRenderer>();
    SortKey key = sortKeyOf(thing);
    if (size.inFront) key = {kFrontLayer, kFrontOrder, key.z - 2 * kGlowBehind};
    sr->sortingLayer = key.layer;
    sr->sortingOrder = key.order;
    sr->color = colour;
    const Vec2 drawn = drawnSize(w, thing);
    const Vec2 sprite = spriteWorldSize(w, sr->sprite);
    if (sprite.x > 0 && sprite.y > 0)
        g->setLocalScale(
            {(drawn.x * size.growth + size.margin) / sprite.x, (drawn.y * size.growth + size.margin) / sprite.y, 1});
    // Round what a finger takes, not the pivot: a passenger's pivot is at the feet.
    Vec2 at = thing.position().xy();
    if (const auto* box = thing.get<BoxCollider2D>()) at = thing.worldMatrix().apply(box->offset());
    g->setPosition({at.x, at.y, key.z + kGlowBehind});
}

void removeGlow(World& w, Held<GameObject>& glow) {
    if (GameObject* g = glow.get()) w.destroy(*g);
    glow = nullptr;
}

}  // namespace aj
