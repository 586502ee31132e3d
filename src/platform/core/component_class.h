#pragma once
// Identity of a component class for lookups by type, without RTTI or name compares on the way:
// every C++ class asked about gets a small number of its own, once; a registered class carries
// its own number and learns, the first time it is asked about another class, whether it derives
// from it, keeping the answer in a table indexed by that number.
#include <atomic>
#include <cstdint>
#include <vector>

namespace aj {

inline uint32_t nextClassId() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

/// One number per C++ class, the same in every file of the program, numbered from 0 as classes
/// are first asked about.
template <class T>
uint32_t classId() {
    static const uint32_t id = nextClassId();
    return id;
}

struct ComponentClass {
    uint32_t id = UINT32_MAX;
    /// By class number: 0 not asked yet, 1 objects of this class are ones, -1 they are not.
    mutable std::vector<int8_t> derives;

    /// Whether objects of this class are T's; `sample` is one of them, asked only the first time.
    template <class T, class Sample>
    bool isA(const Sample& sample) const {
        const uint32_t want = classId<T>();
        if (want == id) return true;
        if (want < derives.size() && derives[want] != 0) return derives[want] > 0;
        if (want >= derives.size()) derives.resize(want + 1, 0);
        derives[want] = dynamic_cast<const T*>(&sample) != nullptr ? 1 : -1;
        return derives[want] > 0;
    }
};

}  // namespace aj
