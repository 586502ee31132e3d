#pragma once
// Which addresses the game may fetch or open: absolute http or https, nothing that a shell, a
// browser or a store could read another way.
#include <string_view>

namespace aj {

/// True for "http://host..." or "https://host..." with a host and no space, quote, backslash,
/// angle bracket or control character anywhere.
bool isWebAddress(std::string_view address);

}  // namespace aj
