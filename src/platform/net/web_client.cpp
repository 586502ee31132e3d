/*
 * Runs each GET as a libcurl easy handle attached to one shared multi handle. get() configures the
 * handle and puts the request in running_; poll() moves the transfers forward, onBody passes
 * arriving bytes to the request, and finish() records the outcome. running_ keeps a request alive
 * while curl holds raw pointers to it, so release() must detach the handle before the entry goes.
 */
#include "platform/net/web_client.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/net/curl_library.h"

namespace aj {

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<WebRequest*>(user);
    const size_t n = size * count;
    // Returning a count other than n makes curl abort the transfer with a write error.
    return r.append(data, n) ? n : 0;
}

}  // namespace

WebClient::~WebClient() {
    for (auto& r : running_) release(*r);
    // Easy handles must leave the multi handle before it is cleaned up, hence the loop first.
    if (multi_) curlLibrary()->multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebClient::get(const std::string& address, const WebRequestDef& def) {
    auto r = newRequest(address, def);
    if (r->done_) return r;
    const CurlLibrary* curl = curlLibrary();
    if (curl && !multi_) multi_ = curl->multi_init();
    CURL* easy = curl ? curl->easy_init() : nullptr;
    if (!multi_ || !easy) {
        if (easy) curl->easy_cleanup(easy);
        r->error_ = "no network client";
        r->done_ = true;
        log().warning("net: could not start a request");
        return r;
    }
    curl->easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectSeconds_));
    curl->easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(totalSeconds_));
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The size cap would reject a large announced body even when only its first bytes are wanted.
    if (def.keepFirstBytes == 0)
        curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxBytes));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl->easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    r->easy_ = easy;
    curl->multi_add_handle(static_cast<CURLM*>(multi_), easy);
    running_.push_back(r);
    ++started_;
    return r;
}

void WebClient::release(WebRequest& r) {
    if (!r.easy_) return;
    const CurlLibrary* curl = curlLibrary();  // loaded: the request has a handle
    curl->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r.easy_));
    curl->easy_cleanup(static_cast<CURL*>(r.easy_));
    r.easy_ = nullptr;
}

void WebClient::finish(WebRequest& r, int curlCode) {
    const CurlLibrary* curl = curlLibrary();
    long status = 0;
    curl->easy_getinfo(static_cast<CURL*>(r.easy_), CURLINFO_RESPONSE_CODE, &status);
    r.status_ = static_cast<int>(status);
    // Stopping early reaches here as a write error. With keepFirstBytes 10 and a 16-byte chunk,
    // append keeps 10, onBody returns 0 and curl reports failure, yet the request succeeds. A
    // status such as 404 sets no error either.
    if (r.keptEnough_) {
        r.error_.clear();
    } else if (curlCode != CURLE_OK && r.error_.empty()) {
        r.error_ = curl->easy_strerror(static_cast<CURLcode>(curlCode));
    }
    if (!r.error_.empty()) log().info("net: request failed: " + r.error_);
    r.done_ = true;
    release(r);
}

void WebClient::poll() {
    if (!multi_ || running_.empty()) return;
    // Requests nobody waits for any more are dropped before they cost another frame.
    std::erase_if(running_, [this](const std::shared_ptr<WebRequest>& r) {
        // A count of 1 means running_ is the only holder left.
        if (r.use_count() > 1) return false;
        release(*r);
        return true;
    });
    const CurlLibrary* curl = curlLibrary();  // loaded: there is a multi handle
    auto* multi = static_cast<CURLM*>(multi_);
    if (frameWaitMs_ > 0 && !running_.empty()) curl->multi_poll(multi, nullptr, 0, frameWaitMs_, nullptr);
    int stillRunning = 0;
    curl->multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        // finish() frees the easy handle, which invalidates msg, so the result is passed by value.
        // The request itself stays in running_ until the loop ends.
        if (r) finish(*r, msg->data.result);
    }
    std::erase_if(running_, [](const std::shared_ptr<WebRequest>& r) { return r->done_; });
}

}  // namespace aj
