#pragma once
// A system library opened by its soname when first needed rather than linked with the program,
// so its own dependencies cost nothing in a run that never uses it.
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace aj {

class SharedLibrary {
public:
    /// Opens the library. It stays open for the program's life, so functions taken from it stay
    /// valid after this object is gone.
    explicit SharedLibrary(const char* soname);

    /// Sets `fn` to the named function, or to null when it or the library is missing.
    template <class F>
    SharedLibrary& resolve(const char* name, F& fn) {
        fn = reinterpret_cast<F>(symbol(name));
        return *this;
    }

    /// True when the library opened and every function asked for was found. Otherwise logs one
    /// line naming the library, the reason and `consequence` (what the program does without it).
    bool usable(std::string_view consequence, LogLevel level = LogLevel::Warning) const;

private:
    void* symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string missing_;  // why it is unusable: the loader's reason or the first function not found
};

}  // namespace aj
