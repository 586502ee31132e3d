/*
 * Works out a sprite's size in world units and remembers it until the sprite's name or the
 * catalog's generation changes.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/sprite_catalog.h"

namespace aj {

Vec2 SpriteRenderer::worldSize(const SpriteCatalog& catalog) const {
    // The catalog counts from 1 and this field starts at 0, so the first call misses.
    if (sizeGeneration_ == catalog.generation() && sizeOf_ == sprite.name) return size_;
    const SpriteInfo* info = sprite.empty() ? nullptr : catalog.find(sprite.name);
    size_ = info ? info->worldSize() : Vec2{1, 1};
    sizeOf_ = sprite.name;
    sizeGeneration_ = catalog.generation();
    return size_;
}

}  // namespace aj
