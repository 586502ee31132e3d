// The parts of a request and of the client that both transports share (curl on the desktop,
// fetch in a browser).
#include <algorithm>

#include "platform/core/log.h"
#include "platform/net/web_address.h"
#include "platform/net/web_client.h"

namespace aj {

bool WebRequest::append(const char* data, size_t n) {
    if (def_.keepFirstBytes > 0) {
        const size_t room = def_.keepFirstBytes - std::min(def_.keepFirstBytes, body_.size());
        body_.append(data, std::min(room, n));
        if (body_.size() >= def_.keepFirstBytes) {
            keptEnough_ = true;
            return false;  // enough read: the transfer stops here
        }
        return true;
    }
    if (body_.size() + n > def_.maxBytes) {
        error_ = "body over " + std::to_string(def_.maxBytes) + " bytes";
        return false;
    }
    body_.append(data, n);
    return true;
}

std::shared_ptr<WebRequest> WebClient::newRequest(const std::string& address, const WebRequestDef& def) {
    auto r = std::make_shared<WebRequest>();
    r->address_ = address;
    r->def_ = def;
    if (!isWebAddress(address)) {
        r->error_ = "not an http(s) address";
        r->done_ = true;
        log().warning("net: refused to fetch a non-web address");
    }
    return r;
}

void WebClient::setTimeouts(int connectSeconds, int totalSeconds) {
    connectSeconds_ = std::max(1, connectSeconds);
    totalSeconds_ = std::max(connectSeconds_, totalSeconds);
}

}  // namespace aj
