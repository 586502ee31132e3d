#pragma once
// The full Unicode upper case of one code point (one or more code points: ß gives SS, ǆ gives Ǆ,
// ΐ gives three), the same in every locale. The one place the online layer asks ICU; a build
// without ICU gives this function from a table instead.
#include <string>

namespace aj {

std::u32string fullUpperCase(char32_t c);

}  // namespace aj
