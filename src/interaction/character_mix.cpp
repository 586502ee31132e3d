/*
 * Deals each child a random free slot in the serving order, then stacks the bodies by slot.
 */
#include "interaction/character_mix.h"

#include "interaction/character_layout.h"
#include "platform/core/game_object.h"

namespace aj {

std::vector<GameObject*> mixCharacters(const GameObject* parent, Random& random) {
    if (!parent) return {};
    const size_t n = parent->childCount();
    std::vector<GameObject*> characters(n, nullptr);
    std::vector<int> slots;
    for (size_t i = 0; i < n; ++i) slots.push_back(static_cast<int>(i));
    for (size_t j = 0; j < n; ++j) {
        // Drawing from the free slots rules out duplicates. With three children, drawing position
        // 1 from {0, 1, 2} puts child 0 in slot 1 and leaves {0, 2} for the next.
        const int at = random.range(0, static_cast<int>(slots.size()));
        const auto b = static_cast<size_t>(slots[static_cast<size_t>(at)]);
        slots.erase(slots.begin() + at);
        characters[b] = parent->child(j);
        setBodySortingOrder(characters[b], 10 - static_cast<int>(j));
    }
    // The second pass decides: whoever is served earlier is drawn over those after it.
    for (size_t i = 0; i < n; ++i) setBodySortingOrder(characters[i], 10 - static_cast<int>(i));
    return characters;
}

}  // namespace aj
