#pragma once
// Push registration: at start, has the push client check (and where it can, repair) what it
// depends on, and listens for registration tokens and messages. Both only reach the log; the
// token itself never does.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

struct PushMessage;
struct PushSender;
struct PushToken;

class FBS : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    void start() override;

    // The handlers hold nothing of this component: the client keeps them after it is gone.
    static void OnTokenReceived(const PushSender& sender, const PushToken& token);
    static void OnMessageReceived(const PushSender& sender, const PushMessage& e);
};

/// `text` with control characters written as \xNN, so a log line stays one line.
std::string escapeControlChars(const std::string& text);

}  // namespace aj
