/*
 * Looks up a sorting layer's back-to-front index by name and warns once for each unknown name.
 */
#include "platform/render/sorting_layers.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/core/log.h"

namespace aj {

int sortingLayerIndexOf(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kSortingLayers)); ++i)
        if (kSortingLayers[i] == name) return i;
    static std::set<std::string, std::less<>> reported;
    static std::mutex m;
    std::lock_guard lock(m);
    if (reported.insert(std::string(name)).second)
        log().warning("unknown sorting layer '" + std::string(name) + "'; drawn on Default");
    // The index of "Default" in kSortingLayers; reordering that table means changing this too.
    return 1;
}

}  // namespace aj
