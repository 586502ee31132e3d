/*
 * Checks an address, records it, then passes it to the opener if one is set.
 */
#include "platform/net/link_opener.h"

#include "platform/core/log.h"
#include "platform/net/web_address.h"

namespace aj {

bool LinkOpener::open(const std::string& address) {
    if (!isWebAddress(address)) {
        log().warning("link: not opened, not an http(s) address");
        return false;
    }
    // Recorded before the opener runs, so an address the system fails to open stays listed.
    opened_.push_back(address);
    if (!open_) {
        log().info("link: recorded " + address);
        return true;
    }
    if (!open_(address)) {
        log().warning("link: the system could not open " + address);
        return false;
    }
    return true;
}

}  // namespace aj
