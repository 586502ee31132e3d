#include "online/unicode_upper.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace aj {

std::u32string fullUpperCase(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (cp < 0 || cp > 0x10FFFF || U_IS_SURROGATE(cp)) return {c};
    UChar in[2];
    int32_t inLength = 0;
    U16_APPEND_UNSAFE(in, inLength, cp);
    // The longest full mapping is three code points; room for six UTF-16 units covers it.
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    // The root locale: no Turkish or Lithuanian rules, whatever the device language.
    const int32_t outLength = u_strToUpper(out, 8, in, inLength, "", &status);
    if (U_FAILURE(status) || outLength > 8) return {c};
    std::u32string upper;
    for (int32_t i = 0; i < outLength;) {
        UChar32 u;
        U16_NEXT(out, i, outLength, u);
        upper += static_cast<char32_t>(u);
    }
    return upper;
}

}  // namespace aj
