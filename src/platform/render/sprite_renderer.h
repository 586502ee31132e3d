#pragma once
// Draws a sprite at its object's transform, centred on it, at the sprite's own size (pixels /
// pixels-per-unit) times the object's scale; tinted and faded by `color`. Drawing order: sorting
// layer (sorting_layers.h), then sortingOrder, then world z (farther, larger z, first), then
// scene order. A negative scale mirrors it, as do flipX and flipY.
#include <cstring>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/animated_look.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_catalog.h"

namespace aj {

class SpriteRenderer final : public Component, public AnimatedLook {
public:
    SpriteRef sprite;
    Color color = kWhite;
    SortingLayerName sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("sprite", &Self::sprite)
            .field("color", &Self::color)
            .field("sortingLayer", &Self::sortingLayer)
            .field("sortingOrder", &Self::sortingOrder)
            .field("flipX", &Self::flipX)
            .field("flipY", &Self::flipY)
            .checkNames([](const Self& c, NameCheck& n) {
                n.name(isSortingLayer(c.sortingLayer.name()), "sortingLayer", c.sortingLayer.name());
            });
    }
    Color* animatedColor() override { return &color; }
    SpriteRef* animatedSprite() override { return &sprite; }

    /// The sprite's size in world units before scaling, and its number in the catalog,
    /// remembered while neither the sprite nor the catalog changes: the draw list asks every frame.
    struct Resolved {
        Vec2 size{1, 1};
        uint32_t id = 0;
    };
    const Resolved& resolved(const SpriteCatalog& catalog) const {  // inline: asked per sprite per frame
        if (resolvedGeneration_ == catalog.generation() && sameName(resolvedFor_, sprite.name)) return resolved_;
        return resolveAgain(catalog);
    }
    Vec2 worldSize(const SpriteCatalog& catalog) const { return resolved(catalog).size; }

private:
    const Resolved& resolveAgain(const SpriteCatalog& catalog) const;
    /// Sprite names are short: compared a word at a time in place, not through a library call.
    static bool sameName(const std::string& a, const std::string& b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char *p = a.data(), *q = b.data();
        // The last word is read overlapping the one before, so no name ends in a loop of bytes.
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (!sameWord<uint64_t>(p + i, q + i)) return false;
            return sameWord<uint64_t>(p + n - 8, q + n - 8);
        }
        if (n >= 4) return sameWord<uint32_t>(p, q) && sameWord<uint32_t>(p + n - 4, q + n - 4);
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    template <class Word>
    static bool sameWord(const char* p, const char* q) {
        Word x, y;
        std::memcpy(&x, p, sizeof x);
        std::memcpy(&y, q, sizeof y);
        return x == y;
    }
    mutable std::string resolvedFor_;
    mutable uint32_t resolvedGeneration_ = 0;
    mutable Resolved resolved_;
};

}  // namespace aj
