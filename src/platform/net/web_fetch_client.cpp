// WebClient in the browser: each GET is a fetch the page runs on its own; its callbacks arrive
// between frames, so poll() only lets go of what is done or no longer wanted. The browser follows
// redirects and checks certificates itself.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/net/web_client.h"

namespace aj {

WebClient::~WebClient() {
    for (auto& r : running_) release(*r);
}

std::shared_ptr<WebRequest> WebClient::get(const std::string& address, const WebRequestDef& def) {
    auto r = newRequest(address, def);
    if (r->done_) return r;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(totalSeconds_) * 1000;
    attr.userData = r.get();
    attr.onsuccess = [](emscripten_fetch_t* f) {
        auto& req = *static_cast<WebRequest*>(f->userData);
        req.status_ = f->status;
        req.append(f->data, static_cast<size_t>(f->numBytes));
        if (req.keptEnough_) req.error_.clear();
        req.done_ = true;
    };
    attr.onerror = [](emscripten_fetch_t* f) {
        auto& req = *static_cast<WebRequest*>(f->userData);
        req.status_ = f->status;
        // A status the server sent is an answer, as with curl; no status is a failed transfer.
        if (f->status != 0) req.append(f->data, static_cast<size_t>(f->numBytes));
        else req.error_ = "the request failed or timed out";
        req.done_ = true;
    };
    r->easy_ = emscripten_fetch(&attr, address.c_str());
    if (!r->easy_) {
        r->error_ = "no network client";
        r->done_ = true;
        log().warning("net: could not start a request");
        return r;
    }
    running_.push_back(r);
    ++started_;
    return r;
}

void WebClient::release(WebRequest& r) {
    if (!r.easy_) return;
    emscripten_fetch_close(static_cast<emscripten_fetch_t*>(r.easy_));  // cancels one still running
    r.easy_ = nullptr;
}

void WebClient::finish(WebRequest& r, int) {
    if (!r.error_.empty()) log().info("net: request failed: " + r.error_);
    release(r);
}

void WebClient::poll() {
    if (running_.empty()) return;
    std::erase_if(running_, [this](const std::shared_ptr<WebRequest>& r) {
        if (r->done_) {
            finish(*r, 0);
            return true;
        }
        if (r.use_count() > 1) return false;
        release(*r);  // nobody waits for it any more
        return true;
    });
}

}  // namespace aj
