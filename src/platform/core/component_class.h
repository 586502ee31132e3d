#pragma once
// Identity of a component class for lookups by type, without RTTI or name compares on the way:
// a registered class carries the key of its own C++ class, and learns once, the first time it is
// asked about another class, whether it derives from it.
#include <utility>
#include <vector>

namespace aj {

/// One address per C++ class, the same in every file of the program. Not const: identical
/// read-only constants may share one address.
template <class T>
inline char classKeyTag = 0;

template <class T>
const void* classKey() {
    return &classKeyTag<T>;
}

struct ComponentClass {
    const void* key = nullptr;
    /// Classes asked about so far, and whether this class is one of them.
    mutable std::vector<std::pair<const void*, bool>> derives;

    /// Whether objects of this class are T's; `sample` is one of them, asked only the first time.
    template <class T, class Sample>
    bool isA(const Sample& sample) const {
        const void* want = classKey<T>();
        if (want == key) return true;
        for (const auto& [k, yes] : derives)
            if (k == want) return yes;
        const bool yes = dynamic_cast<const T*>(&sample) != nullptr;
        derives.emplace_back(want, yes);
        return yes;
    }
};

}  // namespace aj
