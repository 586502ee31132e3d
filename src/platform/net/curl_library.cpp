#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "platform/core/log.h"

namespace aj {

namespace {

template <class F>
bool resolve(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

std::optional<CurlLibrary> load() {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept open for the program's life
    if (!lib) {
        const char* why = dlerror();
        log().warning(std::string("net: no libcurl (") + (why ? why : "not found") + "); nothing is fetched");
        return std::nullopt;
    }
    CurlLibrary c{};
    const bool all =
        resolve(lib, "curl_global_init", c.global_init) && resolve(lib, "curl_multi_init", c.multi_init) &&
        resolve(lib, "curl_multi_cleanup", c.multi_cleanup) &&
        resolve(lib, "curl_multi_add_handle", c.multi_add_handle) &&
        resolve(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
        resolve(lib, "curl_multi_poll", c.multi_poll) && resolve(lib, "curl_multi_perform", c.multi_perform) &&
        resolve(lib, "curl_multi_info_read", c.multi_info_read) && resolve(lib, "curl_easy_init", c.easy_init) &&
        resolve(lib, "curl_easy_cleanup", c.easy_cleanup) && resolve(lib, "curl_easy_setopt", c.easy_setopt) &&
        resolve(lib, "curl_easy_getinfo", c.easy_getinfo) && resolve(lib, "curl_easy_strerror", c.easy_strerror);
    if (!all) {
        log().warning("net: libcurl lacks a function it needs; nothing is fetched");
        return std::nullopt;
    }
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    static const std::optional<CurlLibrary> lib = load();  // thread-safe, once
    return lib ? &*lib : nullptr;
}

}  // namespace aj
