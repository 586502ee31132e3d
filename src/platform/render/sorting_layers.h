#pragma once
// The sorting layers, back to front. A renderer on an unknown layer draws on "Default" (and the
// name is logged once).
//   Background  skies, back walls, floors
//   Default     the play layer: characters, props
//   Foreground  what frames the scene: a counter edge, a plant, a railing
//   Overlay     effects above everything in the world (sparkles, hints)
// The screen-space UI draws after all of them, and then
//   AboveUi     what a finger carries out of a screen-space panel, so it never slips under it
#include <cstring>
#include <string_view>

namespace aj {

inline constexpr std::string_view kSortingLayers[] = {"Background", "Default", "Foreground", "Overlay", "AboveUi"};
inline constexpr int kAboveUiLayer = 4;

constexpr bool isSortingLayer(std::string_view name) {
    for (std::string_view l : kSortingLayers)
        if (l == name) return true;
    return false;
}

int sortingLayerIndexOf(std::string_view name);

/// Position of the layer back to front (Default's for an unknown name).
inline int sortingLayerIndex(std::string_view name) {
    // The draw list asks per sprite; a compare of known length is inlined, not a memcmp call.
    constexpr std::string_view kDefault = kSortingLayers[1];
    if (name.size() == kDefault.size() && std::memcmp(name.data(), kDefault.data(), kDefault.size()) == 0) return 1;
    return sortingLayerIndexOf(name);
}

}  // namespace aj
