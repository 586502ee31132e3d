#pragma once
// Draws its object's whole subtree as one unit at the group's sorting layer and order: inside,
// renderers sort among themselves as usual; outside, the subtree sits where the group sorts
// (by layer, order, then the group object's z). A character made of parts keeps its parts
// together when it walks in front of or behind another.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/sorting_layers.h"

namespace aj {

class SortingGroup final : public Component {
public:
    SortingLayerName sortingLayer = "Default";
    int sortingOrder = 0;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("sortingLayer", &Self::sortingLayer)
            .field("sortingOrder", &Self::sortingOrder)
            .checkNames([](const Self& c, NameCheck& n) {
                n.name(isSortingLayer(c.sortingLayer.name()), "sortingLayer", c.sortingLayer.name());
            });
    }
};

}  // namespace aj
