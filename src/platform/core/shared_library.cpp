/*
 * Opens a shared library at run time, hands out its functions by name and remembers the first
 * reason it cannot be used.
 */
#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace aj {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);  // never closed: see the header
    if (!handle_) {
        const char* why = dlerror();
        missing_ = why ? why : "not found";
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* fn = dlsym(handle_, name);
    // The first failure is kept, as later lookups would otherwise hide the original cause.
    if (!fn && missing_.empty()) missing_ = std::string("it has no ") + name;
    return fn;
}

bool SharedLibrary::usable(std::string_view consequence, LogLevel level) const {
    if (missing_.empty()) return true;
    log().write(level, "no usable " + soname_ + " (" + missing_ + "); " + std::string(consequence));
    return false;
}

}  // namespace aj
