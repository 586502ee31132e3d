#pragma once
// The weight of a thing that can be taken out of a bag at the weight check, in the scale's units.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class Weight : public Component {
public:
    int32_t w = 0;  ///< set in the scene; never changed at run time

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("w", &Self::w);
    }
};

}  // namespace aj
