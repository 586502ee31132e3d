#pragma once
// The push-messaging client the game registers with. This desktop build has no push service, so
// this is our own stand-in: its dependency check reports a named failure unless told otherwise,
// and tests inject tokens and messages. Everything it delivers (the check's result, both events)
// arrives on the frame thread, between frames.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/system.h"

namespace aj {

class World;

/// Result of the dependency check; everything but Available is a reason for failure.
enum class PushDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* pushStatusName(PushDependencyStatus s);

/// Who raised an event (the client's messaging service).
struct PushSender {
    std::string name = "messaging";
};
struct PushToken {
    std::string token;
};
struct PushMessage {
    std::string from;  ///< sender address
    std::map<std::string, std::string> data;
};
/// The default app instance a successful check sets up.
struct PushApp {
    std::string name = "[DEFAULT]";
};

class PushClient final : public System {
public:
    using CheckContinuation = std::function<void(PushDependencyStatus)>;
    using TokenHandler = std::function<void(const PushSender&, const PushToken&)>;
    using MessageHandler = std::function<void(const PushSender&, const PushMessage&)>;

    explicit PushClient(World&) {}

    /// Starts the check-and-fix; `then` runs with the status in a later frame.
    void checkAndFixDependencies(CheckContinuation then);
    /// The default app instance; reading it counts as setting the client up.
    const PushApp& defaultInstance();
    void onTokenReceived(TokenHandler h) { tokenHandlers_.push_back(std::move(h)); }
    void onMessageReceived(MessageHandler h) { messageHandlers_.push_back(std::move(h)); }

    // --- the stand-in's controls (tests, tools)
    void setDependencyStatus(PushDependencyStatus s) { status_ = s; }
    void injectToken(std::string token) { tokens_.push_back({std::move(token)}); }
    void injectMessage(PushMessage m) { messages_.push_back(std::move(m)); }
    int defaultInstanceReads() const { return instanceReads_; }
    size_t handlerCount() const { return tokenHandlers_.size() + messageHandlers_.size(); }

    void afterUpdate(World&) override;

private:
    PushDependencyStatus status_ = PushDependencyStatus::UnavailableMissing;
    PushApp app_;
    int instanceReads_ = 0;
    std::vector<CheckContinuation> checks_;
    std::vector<PushToken> tokens_;
    std::vector<PushMessage> messages_;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
};

}  // namespace aj
