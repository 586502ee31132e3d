/*
 * Prepares a name for the panel in three steps: decode turns the UTF-8 bytes into code points,
 * displayName replaces the two forms of i and upper-cases, and encode writes the result back as
 * UTF-8. Malformed input never fails; it shows as U+FFFD.
 */
#include "online/display_name.h"

#include <vector>

#include "online/unicode_upper.h"

namespace aj {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes UTF-8; a malformed sequence becomes U+FFFD.
std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C4 B1, len is 2, C4 & 1F gives
        // 4, and 4 << 6 | 31 gives 0x131, the dotless ı.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (cont >> 6) == 0x2;
            c = (c << 6) | (cont & 0x3F);
        }
        // Smallest code point each length may carry, indexed by len; a lower value is an overlong
        // form and is replaced.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        out.push_back(c);
        // After a bad continuation byte only the lead is skipped, so C3 41 gives U+FFFD and then
        // "A".
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string displayName(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (char32_t c : decode(utf8)) {
        // Must come before the upper-casing, which would turn "i" into a plain "I" and lose the
        // dot.
        if (c == 0x131) c = U'I';
        else if (c == U'i') c = 0x130;
        // One code point can become several, as "ß" becomes "SS".
        for (char32_t u : fullUpperCase(c)) encode(u, out);
    }
    return out;
}

}  // namespace aj
