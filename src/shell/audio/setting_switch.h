#pragma once
// The music and sound switches: an integer in the settings store, where only 1 means on, and a
// picture on screen showing the state. A tint alone reads as "a bit darker", not as "off", so a
// switch whose sprite has a drawn off variant (its name + "_off", crossed out) shows that too.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/render/sprite_catalog.h"
#include "platform/storage/storage.h"
#include "platform/ui/image.h"

namespace aj {

/// Only an explicit 1 is on: a damaged or foreign value must not surprise with noise.
inline bool readSwitch(World& w, const char* key) { return w.system<Storage>().settings().getInt(key, 1) == 1; }

inline void storeSwitch(World& w, const char* key, bool on) { w.system<Storage>().settings().setInt(key, on ? 1 : 0); }

inline constexpr std::string_view kOffSuffix = "_off";

/// White while on, `disabledColor` while off, with the "_off" drawing while off where the sprite
/// catalogue has one; a scene without the picture skips it.
inline void tintSwitch(World& w, Image* picture, bool on, Color disabledColor) {
    if (!picture) return;
    picture->color = on ? kWhite : disabledColor;
    std::string& name = picture->sprite.name;
    const bool showsOff = name.ends_with(kOffSuffix);
    if (on && showsOff) {
        name.resize(name.size() - kOffSuffix.size());
    } else if (!on && !showsOff && !name.empty()) {
        const std::string off = name + std::string(kOffSuffix);
        if (w.system<SpriteCatalog>().find(off)) name = off;
    }
}

}  // namespace aj
