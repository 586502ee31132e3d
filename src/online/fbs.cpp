#include "online/fbs.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/push/push_client.h"

namespace aj {

std::string escapeControlChars(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20; the cast lets it through unescaped.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            // Room for four characters and the terminating null: a newline becomes \x0A.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

void FBS::start() {
    PushClient& client = world().system<PushClient>();
    // The continuation only has the client, never this component, so it may outlive the scene.
    client.checkAndFixDependencies([&client](PushDependencyStatus status) {
        if (status == PushDependencyStatus::Available) {
            (void)client.defaultInstance();
            return;
        }
        // A desktop has no push service at all: the line is for the log, not for the player.
        log().write(LogLevel::Error, std::string("push: could not resolve all dependencies: ") + pushStatusName(status),
                    LogTo::FileOnly);
    });
    client.onTokenReceived(&FBS::OnTokenReceived);
    client.onMessageReceived(&FBS::OnMessageReceived);
}

void FBS::OnTokenReceived(const PushSender&, const PushToken&) { log().info("push: received a registration token"); }

void FBS::OnMessageReceived(const PushSender&, const PushMessage& e) {
    log().info("Received a new message from: " + escapeControlChars(e.from));
}

}  // namespace aj
