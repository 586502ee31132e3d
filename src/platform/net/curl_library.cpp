/*
 * Fills a table of libcurl function pointers at run time and hands callers one shared, read-only
 * copy of it, or null when the library cannot be used.
 */
#include "platform/net/curl_library.h"

#include <optional>

#include "platform/core/shared_library.h"

namespace aj {

namespace {

std::optional<CurlLibrary> load() {
    SharedLibrary lib("libcurl.so.4");
    CurlLibrary c{};
    lib.resolve("curl_global_init", c.global_init)
        .resolve("curl_multi_init", c.multi_init)
        .resolve("curl_multi_cleanup", c.multi_cleanup)
        .resolve("curl_multi_add_handle", c.multi_add_handle)
        .resolve("curl_multi_remove_handle", c.multi_remove_handle)
        .resolve("curl_multi_poll", c.multi_poll)
        .resolve("curl_multi_perform", c.multi_perform)
        .resolve("curl_multi_info_read", c.multi_info_read)
        .resolve("curl_easy_init", c.easy_init)
        .resolve("curl_easy_cleanup", c.easy_cleanup)
        .resolve("curl_easy_setopt", c.easy_setopt)
        .resolve("curl_easy_getinfo", c.easy_getinfo)
        .resolve("curl_easy_strerror", c.easy_strerror);
    if (!lib.usable("nothing is fetched")) return std::nullopt;
    // Runs inside the one-time initialisation below, so global set-up is complete before a caller
    // can create an easy or multi handle.
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    // An empty result is kept as well: after a failed load, later calls return null without trying
    // again.
    static const std::optional<CurlLibrary> lib = load();  // thread-safe, once
    return lib ? &*lib : nullptr;
}

}  // namespace aj
