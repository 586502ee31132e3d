#pragma once
// The music and sound switches: an integer in the settings store, where only 1 means on, and a
// picture on screen tinted by the state.
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "platform/ui/image.h"

namespace aj {

/// Only an explicit 1 is on: a damaged or foreign value must not surprise with noise.
inline bool readSwitch(World& w, const char* key) { return w.system<Storage>().settings().getInt(key, 1) == 1; }

inline void storeSwitch(World& w, const char* key, bool on) { w.system<Storage>().settings().setInt(key, on ? 1 : 0); }

/// White while on, `disabledColor` while off; a scene without the picture skips it.
inline void tintSwitch(Image* picture, bool on, Color disabledColor) {
    if (picture) picture->color = on ? kWhite : disabledColor;
}

}  // namespace aj
