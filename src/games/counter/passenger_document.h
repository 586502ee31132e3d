#pragma once
// The check-in and passport games give each passenger a document (a ticket, a passport page):
// the passenger root's ID `id`, counted from 1, picks the entry of the game's document list.
#include <vector>

#include "interaction/id.h"
#include "platform/core/held.h"

namespace aj {

/// set[id - 1] for the ID on `passenger`; none when the id lies outside the list.
inline GameObject* documentFor(const std::vector<Held<GameObject>>& set, const GameObject* passenger) {
    const int32_t id = idNumberOf(passenger);
    if (id < 1 || static_cast<size_t>(id) > set.size()) return nullptr;
    return set[static_cast<size_t>(id - 1)];
}

}  // namespace aj
