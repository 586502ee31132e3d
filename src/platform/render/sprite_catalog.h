#pragma once
// The build's sprite index (assets/sprites/index.json): each sprite's pixel size, pixels per
// unit, art folder and picture files. Sizes come from here, so headless runs know them without
// loading a texture. Pictures decoded at run time (downloads) are added under names of their own.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/render/sprite.h"

namespace aj {

struct SpriteInfo {
    int width = 0, height = 0;  ///< pixels of the picture
    float pixelsPerUnit = 100;  ///< 100 times the SVG's zoom
    std::string folder;         ///< art folder below assets/art ("shell", "people"); "emoji"
    std::string file;           ///< the picture's file in the sprites folder; empty: <name>.png
    /// The picture at half size (the art is drawn at twice a 1024x768 window's pixels, so there
    /// this is what shows); none: empty file, 0 x 0.
    std::string halfFile;
    int halfWidth = 0, halfHeight = 0;
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

/// Pixels in memory, 8-bit RGBA rows top to bottom.
struct ImageData {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class SpriteCatalog final : public System {
public:
    explicit SpriteCatalog(World& w);

    /// Info of a sprite, or none for a name the index does not hold.
    const SpriteInfo* find(const std::string& name) const;

    /// A number of the sprite's own, the same for the catalog's life (0: no name), so what is
    /// drawn per sprite each frame is found by number rather than by its name. Used on the
    /// thread that draws.
    uint32_t spriteId(std::string_view name) const;
    /// The name a number stands for (empty for 0 or a number never given).
    const std::string& spriteName(uint32_t id) const;
    /// find() by number.
    const SpriteInfo* find(uint32_t id) const;
    /// Every sprite of an art folder, sorted by name.
    std::vector<SpriteRef> folder(const std::string& folder) const;
    /// Where a sprite's picture is: the file the index names (the build's QOI), else its PNG;
    /// with `half`, the picture at half size when there is one.
    std::filesystem::path file(const std::string& name, bool half = false) const;

    /// Adds decoded pixels as a sprite of 100 pixels per unit; returns its name ("@image/1"...).
    SpriteRef addImage(ImageData image);
    /// Pixels added by addImage, or none.
    const ImageData* image(const std::string& name) const;

    /// Replaces the index (tests).
    void setIndex(std::map<std::string, SpriteInfo> index) {
        std::call_once(loadOnce_, [] {});
        index_ = std::move(index);
        ++generation_;
    }
    /// Grows whenever what find() answers may change: sizes remembered under an older one are stale.
    uint32_t generation() const { return generation_; }

private:
    /// Reads the index on first use; pictures are decoded on several threads, so it runs once.
    void load() const;
    void readIndex() const;
    std::filesystem::path dir_;
    mutable std::map<std::string, SpriteInfo> index_;
    mutable std::once_flag loadOnce_;
    std::map<std::string, std::shared_ptr<ImageData>> images_;
    struct Numbered {
        std::string name;
        const SpriteInfo* info = nullptr;
        uint32_t generation = 0;  // of the catalog `info` was found in
    };
    mutable std::map<std::string, uint32_t, std::less<>> ids_;
    mutable std::vector<Numbered> numbered_ = std::vector<Numbered>(1);  // 0: no sprite
    int nextImage_ = 1;
    uint32_t generation_ = 1;
};

/// Every sprite whose SVG is in assets/art/<folder>/ (or "emoji"), sorted by name.
std::vector<SpriteRef> loadSpriteFolder(World& w, const std::string& folder);
/// A sprite's size in world units before scaling (1x1 for an unknown sprite).
Vec2 spriteWorldSize(World& w, const SpriteRef& sprite);

}  // namespace aj
