/*
 * Queues dependency checks, tokens and messages as they come in and delivers them together in
 * afterUpdate: checks first, then tokens, then messages.
 */
#include "platform/push/push_client.h"

namespace aj {

const char* pushStatusName(PushDependencyStatus s) {
    switch (s) {
        case PushDependencyStatus::Available: return "Available";
        case PushDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case PushDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case PushDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case PushDependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case PushDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case PushDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case PushDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

void PushClient::checkAndFixDependencies(CheckContinuation then) { checks_.push_back(std::move(then)); }

const PushApp& PushClient::defaultInstance() {
    ++instanceReads_;
    return app_;
}

void PushClient::afterUpdate(World&) {
    // Taken out first: a handler may subscribe or inject again, which then waits a frame.
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& then : checks)
        if (then) then(status_);
    // Taken only after the checks have run, so a token or message that a continuation injects
    // still goes out in this call. One injected by a token handler waits for the next. With no
    // handler registered, the entries are dropped, not kept.
    auto tokens = std::move(tokens_);
    tokens_.clear();
    auto messages = std::move(messages_);
    messages_.clear();
    const PushSender sender;
    for (const auto& t : tokens)
        for (const auto& h : tokenHandlers_) h(sender, t);
    for (const auto& m : messages)
        for (const auto& h : messageHandlers_) h(sender, m);
}

}  // namespace aj
