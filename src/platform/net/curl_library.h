#pragma once
// libcurl, loaded the first time a request starts rather than with the program: with its TLS,
// Kerberos and LDAP libraries it would add some 5 MiB to every start, and most runs fetch nothing.
#include <curl/curl.h>

namespace aj {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
};

/// The library with its global set-up done, loaded once on first call; null (logged once) when
/// the system has none.
const CurlLibrary* curlLibrary();

}  // namespace aj
