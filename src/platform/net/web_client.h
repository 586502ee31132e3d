#pragma once
// GET requests over libcurl's multi interface, advanced once per frame on the frame thread, so a
// download never holds a frame up. A routine waits for one:
//
//   auto page = world().system<WebClient>().get(address);
//   co_await waitFor(*page);
//   if (page->succeeded()) use(page->body());
//
// Only http and https are spoken, redirects included (at most five); certificates are checked.
// A request whose last holder lets go (its routine ended with its object or scene) is cancelled.
// No socket is opened before the first request.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/sequence/routine.h"

namespace aj {

class World;

/// Limits of one request.
struct WebRequestDef {
    size_t maxBytes = 1 << 20;  ///< a longer body fails the request, announced or not
    size_t keepFirstBytes = 0;  ///< > 0: succeed with the first this many bytes and stop reading
};

/// One GET; done once it has succeeded or failed.
class WebRequest final : public Pollable {
public:
    /// The transfer's write callback: keeps `n` more body bytes; false stops the transfer (cap
    /// reached, or enough kept).
    bool append(const char* data, size_t n);
    bool isDone() const override { return done_; }
    /// Done with a status from the server and nothing cut short or refused on the way.
    bool succeeded() const { return done_ && error_.empty(); }
    /// HTTP status of the last response (0 when none came).
    int status() const { return status_; }
    const std::string& body() const { return body_; }
    std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()}; }
    /// Why it failed; empty while running and on success.
    const std::string& error() const { return error_; }
    const std::string& address() const { return address_; }

private:
    friend class WebClient;
    std::string address_;
    WebRequestDef def_;
    std::string body_;
    std::string error_;
    int status_ = 0;
    bool done_ = false;
    bool keptEnough_ = false;  // stopped on purpose after keepFirstBytes
    void* easy_ = nullptr;
};

class WebClient final : public System {
public:
    /// Seconds to connect and for the whole request, unless changed.
    static constexpr int kDefaultConnectSeconds = 5;
    static constexpr int kDefaultTotalSeconds = 15;
    static constexpr int kMaxRedirects = 5;

    explicit WebClient(World&) {}
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a GET. An address that is not absolute http(s) fails at once (logged).
    std::shared_ptr<WebRequest> get(const std::string& address, const WebRequestDef& def = {});

    void setTimeouts(int connectSeconds, int totalSeconds);
    /// Milliseconds a frame may wait for network activity while requests run (0: never). The
    /// headless runner, whose frames take no real time, lets downloads keep pace this way.
    void setFrameWaitMs(int ms) { frameWaitMs_ = ms; }
    /// Requests started and not yet done.
    size_t pending() const { return running_.size(); }
    /// Requests started since the client was made (tests: "nothing was asked").
    size_t started() const { return started_; }

    int order() const override { return -100; }
    void afterUpdate(World&) override { poll(); }
    /// Advances every running request without waiting (beyond the frame wait).
    void poll();

private:
    /// A new request for `address`; already done, as refused, when it is no http(s) address.
    static std::shared_ptr<WebRequest> newRequest(const std::string& address, const WebRequestDef& def);
    void finish(WebRequest& r, int curlCode);
    void release(WebRequest& r);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> running_;
    int connectSeconds_ = kDefaultConnectSeconds;
    int totalSeconds_ = kDefaultTotalSeconds;
    int frameWaitMs_ = 0;
    size_t started_ = 0;
};

}  // namespace aj
