#pragma once
// Random-order copies of lists.
#include <vector>

#include "platform/core/random.h"

namespace aj {

struct ShuffleManager {
    /// A new list with `input`'s items in uniformly random order (a draw without replacement);
    /// `input` is left empty. Draws come from `random`, so a run's seed fixes the order.
    template <class T>
    static std::vector<T> ShuffleList(std::vector<T>& input, Random& random) {
        std::vector<T> output;
        output.reserve(input.size());
        while (!input.empty()) {
            const int i = random.range(0, static_cast<int>(input.size()));
            output.push_back(std::move(input[static_cast<size_t>(i)]));
            input.erase(input.begin() + i);
        }
        return output;
    }
};

}  // namespace aj
