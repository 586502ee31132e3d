// Full upper case in a browser, which has no ICU for us to link but its own: JavaScript's
// toUpperCase maps with the root locale's full rules (no Turkish or Lithuanian ones), as the
// desktop's ICU call does.
#include <emscripten.h>

#include "online/unicode_upper.h"

// Writes the upper case of code point `c` into `out` (room for 8) and returns how many it wrote.
EM_JS(int, aj_upper_case, (int c, int* out), {
    var upper = Array.from(String.fromCodePoint(c).toUpperCase());
    for (var i = 0; i < upper.length && i < 8; ++i) HEAP32[(out >> 2) + i] = upper[i].codePointAt(0);
    return Math.min(upper.length, 8);
});

namespace aj {

std::u32string fullUpperCase(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {c};
    int out[8];
    const int n = aj_upper_case(static_cast<int>(c), out);
    std::u32string upper;
    for (int i = 0; i < n; ++i) upper += static_cast<char32_t>(out[i]);
    return upper;
}

}  // namespace aj
