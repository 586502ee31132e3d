/*
 * Answers what size a sprite has and where its picture is, by name or by number. The JSON index is
 * read once, when something first needs it, into a map that also receives pictures added at run
 * time. Numbers are handed out in order of first request and remember the map entry they resolved
 * to; a generation count tells them when to look again.
 */
#include "platform/render/sprite_catalog.h"

#include <nlohmann/json.hpp>

#include "platform/core/bounded_read.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/image_decode.h"

namespace aj {

namespace {
constexpr const char* kImagePrefix = "@image/";

/// A picture side in pixels; 0 (not a sprite) unless a whole number within the picture limit.
int sideOf(const nlohmann::json& e, const char* key) {
    const auto it = e.find(key);
    if (it == e.end() || !it->is_number_integer()) return 0;
    // Taken as 64 bits so the range test sees the full value: 4294967297 narrowed to 32 bits first
    // would pass as 1.
    const int64_t v = it->get<int64_t>();
    return v > 0 && v <= kMaxImageSide ? static_cast<int>(v) : 0;
}
}  // namespace

SpriteCatalog::SpriteCatalog(World& w) : dir_(w.def().assetsDir / "sprites") {}

void SpriteCatalog::load() const {
    // Threads that arrive during the read wait for it to finish. A missing or broken file also
    // counts as done, so it is not tried again.
    std::call_once(loadOnce_, [this] { readIndex(); });
}

void SpriteCatalog::readIndex() const {
    const auto file = dir_ / "index.json";
    std::string text;
    if (auto e = readTextFile(file, read_cap::kSpriteIndex, text)) {
        log().warning(*e + "; no sprite index, sprites are 1x1 units");
        return;
    }
    if (!jsonNestsWithin(text, kMaxJsonDepth)) {
        log().error(loggable(file) + ": broken sprite index: nested too deep");
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(text);
        for (const auto& [name, e] : doc.at("sprites").items()) {
            SpriteInfo info;
            info.width = sideOf(e, "w");
            info.height = sideOf(e, "h");
            info.pixelsPerUnit = e.value("ppu", 100.0f);
            info.folder = e.value("folder", std::string());
            info.file = e.value("file", std::string());
            if (const auto half = e.find("half"); half != e.end() && half->is_object()) {
                info.halfFile = half->value("file", std::string());
                info.halfWidth = sideOf(*half, "w");
                info.halfHeight = sideOf(*half, "h");
                // Without both sides the half picture is dropped, and file() falls back to the
                // full one.
                if (info.halfWidth <= 0 || info.halfHeight <= 0) info.halfFile.clear();
            }
            // worldSize() divides by pixelsPerUnit, so zero must not get in. A 200 x 50 picture at
            // 100 comes out as 2 x 0.5 units.
            if (info.width > 0 && info.height > 0 && info.pixelsPerUnit > 0) index_[name] = info;
        }
    } catch (const std::exception& e) {
        // Sprites stored before the exception stay in the index; the rest are not read.
        log().error(loggable(file) + ": broken sprite index: " + e.what());
    }
}

const SpriteInfo* SpriteCatalog::find(const std::string& name) const {
    if (name.starts_with(kImagePrefix)) {
        auto it = index_.find(name);  // decoded images live in the index too
        return it == index_.end() ? nullptr : &it->second;
    }
    load();
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &it->second;
}

uint32_t SpriteCatalog::spriteId(std::string_view name) const {
    if (name.empty()) return 0;
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    // Slot 0 is there from the start for the empty name, so the first real name gets 1.
    const auto id = static_cast<uint32_t>(numbered_.size());
    numbered_.push_back({std::string(name)});
    ids_.emplace(std::string(name), id);
    return id;
}

const std::string& SpriteCatalog::spriteName(uint32_t id) const {
    // The reference points into numbered_, so a spriteId() call that adds a name may invalidate
    // it.
    return numbered_[id < numbered_.size() ? id : 0].name;
}

const SpriteInfo* SpriteCatalog::find(uint32_t id) const {
    if (id == 0 || id >= numbered_.size()) return nullptr;
    Numbered& n = numbered_[id];
    // New slots hold generation 0 and the catalog starts at 1, so the first request does a lookup.
    // A null answer is remembered too.
    if (n.generation != generation_) {  // the index changed since: look again
        n.info = find(n.name);
        n.generation = generation_;
    }
    return n.info;
}

std::vector<SpriteRef> SpriteCatalog::folder(const std::string& folder) const {
    load();
    std::vector<SpriteRef> out;
    for (const auto& [name, info] : index_)  // std::map: already in name order
        if (info.folder == folder) out.push_back({name});
    return out;
}

std::filesystem::path SpriteCatalog::file(const std::string& name, bool half) const {
    const SpriteInfo* info = find(name);
    if (half && info && !info->halfFile.empty()) return dir_ / info->halfFile;
    return dir_ / (info && !info->file.empty() ? info->file : name + ".png");
}

SpriteRef SpriteCatalog::addImage(ImageData image) {
    load();
    const std::string name = kImagePrefix + std::to_string(nextImage_++);
    index_[name] = SpriteInfo{image.width, image.height, 100, "@image"};
    images_[name] = std::make_shared<ImageData>(std::move(image));
    // A number that found nothing for this name before must look again.
    ++generation_;
    return {name};
}

const ImageData* SpriteCatalog::image(const std::string& name) const {
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : it->second.get();
}

std::vector<SpriteRef> loadSpriteFolder(World& w, const std::string& folder) {
    return w.system<SpriteCatalog>().folder(folder);
}

Vec2 spriteWorldSize(World& w, const SpriteRef& sprite) {
    if (sprite.empty()) return {1, 1};
    const SpriteInfo* info = w.system<SpriteCatalog>().find(sprite.name);
    return info ? info->worldSize() : Vec2{1, 1};
}

}  // namespace aj
