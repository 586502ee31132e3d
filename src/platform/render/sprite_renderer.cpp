/*
 * Does the lookup behind resolved() when its remembered answer no longer fits, and stores the
 * result with the name and generation it belongs to.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/sprite_catalog.h"

namespace aj {

const SpriteRenderer::Resolved& SpriteRenderer::resolveAgain(const SpriteCatalog& catalog) const {
    const SpriteInfo* info = sprite.empty() ? nullptr : catalog.find(sprite.name);
    resolved_.size = info ? info->worldSize() : Vec2{1, 1};
    resolved_.id = catalog.spriteId(sprite.name);
    resolvedFor_ = sprite.name;
    resolvedGeneration_ = catalog.generation();
    return resolved_;
}

}  // namespace aj
