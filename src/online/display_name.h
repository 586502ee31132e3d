#pragma once
// A game's name as the panel shows it: "ı" becomes "I" and "i" the dotted capital "İ", then the
// whole text is upper-cased code point by code point with the full Unicode case mapping, the
// same in every locale.
#include <string>
#include <string_view>

namespace aj {

std::string displayName(std::string_view utf8);

}  // namespace aj
