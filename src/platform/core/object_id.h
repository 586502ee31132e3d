#pragma once
#include <cstdint>

namespace aj {

/// Handle of a scene object with a generation: a handle kept after its object is gone
/// resolves to nothing instead of dangling.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live object
    bool valid() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace aj
