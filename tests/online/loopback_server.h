#pragma once
// A web server on 127.0.0.1 for the online tests, on a port of its own, answering on a thread.
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace aj::test {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    httplib::Server& routes() { return server_; }

    /// Starts listening; the address of `path` is url(path).
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    void stop() {
        if (!thread_.joinable()) return;
        release = true;
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }
    int port() const { return port_; }

    std::atomic<int> hits{0};
    std::atomic<bool> release{false};  ///< a held answer goes out once set

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

/// Two small pictures: a 2x2 PNG, and a header that claims 20000x20000.
inline const std::string kTinyPng{
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x72\xB6\x0D\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9C\x63\xF8\xDF\xC0\xF0\x1F\x84\x19\x60\x0C\x00"
    "\x5A\xCA\x09\xF9\xEF\xAE\x6A\xA1\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    74};
inline const std::string kHugePngHeader{
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x4E\x20\x00\x00\x4E\x20\x08\x06\x00"
    "\x00\x00\xE3\x70\x46\x39\x00\x00\x00\x0C\x49\x44\x41\x54\x78\x9C\x63\x60\xA0\x3D\x00\x00\x00\x64\x00\x01\x86"
    "\x64\x3C\x35\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    69};

}  // namespace aj::test
