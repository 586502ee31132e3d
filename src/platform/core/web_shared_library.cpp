// In the browser the program is one module: there are no system libraries to open, so every
// library is missing and its user goes on without it, as on a system that lacks it.
#include "platform/core/shared_library.h"

namespace aj {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname), missing_("no shared libraries in a browser") {}

void* SharedLibrary::symbol(const char*) { return nullptr; }

bool SharedLibrary::usable(std::string_view consequence, LogLevel level) const {
    log().write(level, "no usable " + soname_ + " (" + missing_ + "); " + std::string(consequence));
    return false;
}

}  // namespace aj
