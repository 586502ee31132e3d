#pragma once
// Whether the data folder takes the game's saves. Each save reports its write here: the first
// failure in a row becomes one warning and the first success after it one line, so a folder that
// cannot be written costs the log one line, not one a save. What a failed save held stays in
// memory and goes with the next save that works.
#include <string>

namespace aj {

class SaveHealth {
public:
    /// A write into the data folder failed; `error` says which and why.
    void failed(const std::string& error);
    void succeeded();
    /// False from the first failed write until one succeeds again.
    bool keeping() const { return !failing_; }

private:
    bool failing_ = false;
};

}  // namespace aj
