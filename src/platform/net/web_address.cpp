/*
 * Decides whether a string is acceptable as a web address by checking its scheme, then its
 * characters, then its host part.
 */
#include "platform/net/web_address.h"

#include <algorithm>
#include <cctype>

namespace aj {

namespace {
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool allowedChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u == 0x7F) return false;  // controls and space
    return c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`';
}
}  // namespace

bool isWebAddress(std::string_view address) {
    size_t schemeEnd = 0;
    if (startsWithNoCase(address, "https://")) schemeEnd = 8;
    else if (startsWithNoCase(address, "http://")) schemeEnd = 7;
    else return false;
    if (!std::all_of(address.begin(), address.end(), allowedChar)) return false;
    const std::string_view rest = address.substr(schemeEnd);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    // An @ is refused only in the host part; after the first slash it is allowed.
    return !host.empty() && host.front() != ':' && host.find('@') == std::string_view::npos;
}

}  // namespace aj
