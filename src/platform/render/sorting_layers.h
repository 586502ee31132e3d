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
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"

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

/// A renderer's sorting layer: the name it was given, and the layer's position, worked out as it
/// is set (at load, or when code changes it) so that drawing compares numbers, never names.
class SortingLayerName {
public:
    SortingLayerName(std::string_view name = kSortingLayers[1]) { set(name); }
    SortingLayerName(const char* name) { set(name); }
    SortingLayerName(const std::string& name) { set(name); }
    SortingLayerName& operator=(std::string_view name) { return set(name); }
    SortingLayerName& operator=(const char* name) { return set(name); }
    SortingLayerName& operator=(const std::string& name) { return set(name); }

    const std::string& name() const { return name_; }
    operator const std::string&() const { return name_; }
    int index() const { return index_; }

    friend bool operator==(const SortingLayerName& a, const SortingLayerName& b) { return a.name_ == b.name_; }
    friend bool operator==(const SortingLayerName& a, std::string_view b) { return a.name_ == b; }
    friend bool operator==(const SortingLayerName& a, const char* b) { return a.name_ == b; }

private:
    SortingLayerName& set(std::string_view name) {
        name_ = name;
        index_ = sortingLayerIndex(name);
        return *this;
    }
    std::string name_;
    int index_ = 1;
};

template <>
struct FieldCodec<SortingLayerName> : FieldCodecNoRemap<SortingLayerName> {
    static bool read(SortingLayerName& v, const nlohmann::json& j, LoadContext& ctx) {
        std::string name;
        if (!FieldCodec<std::string>::read(name, j, ctx)) return false;
        v = name;
        return true;
    }
};

}  // namespace aj
