#pragma once
// Opens a web address in the user's browser or store. Without an opener set (tests, --headless)
// it only records what it would have opened.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/system.h"

namespace aj {

class World;

class LinkOpener final : public System {
public:
    /// Hands the address to the system; true when it was taken.
    using OpenFunction = std::function<bool(const std::string&)>;

    explicit LinkOpener(World&) {}
    void setOpener(OpenFunction open) { open_ = std::move(open); }
    /// Opens `address` if it is an absolute http(s) address; anything else is logged and refused.
    bool open(const std::string& address);
    /// Every address accepted so far, opened or recorded.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    OpenFunction open_;
    std::vector<std::string> opened_;
};

}  // namespace aj
