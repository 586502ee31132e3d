#include "online/unicode_upper.h"

#include <string>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/uvernum.h>

#include "platform/core/shared_library.h"

namespace aj {

namespace {

// ICU is opened on the first name that needs it, not with the program: a run that shows no
// catalog never maps its pages. Its functions carry the version in their names.
#define AJ_ICU_NAME(x) AJ_ICU_QUOTE(x)
#define AJ_ICU_QUOTE(x) #x
using ToUpper = decltype(&u_strToUpper);

ToUpper toUpper() {
    static const ToUpper fn = [] {
        ToUpper f = nullptr;
        SharedLibrary lib(("libicuuc.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM)).c_str());
        lib.resolve(AJ_ICU_NAME(u_strToUpper), f);
        return lib.usable("names keep their own case") ? f : nullptr;
    }();
    return fn;
}

}  // namespace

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
    const ToUpper upperOf = toUpper();
    if (!upperOf) return {c};
    const int32_t outLength = upperOf(out, 8, in, inLength, "", &status);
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
