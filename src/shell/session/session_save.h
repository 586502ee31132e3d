#pragma once
// "Save what just happened": the grown-ups' corner asks, the program's own record of the session
// answers after the frame (a record ends between frames) and says where the replay went.
#include <string>
#include <utility>

#include "platform/core/system.h"

namespace aj {

class SessionSave final : public System {
public:
    explicit SessionSave(World&) {}

    /// Asks for a save at the end of this frame.
    void request() { requested_ = true; }
    /// True once, for whoever makes the save.
    bool takeRequest() { return std::exchange(requested_, false); }

    /// What the last save did, one line for the grown-up; empty before any. `count` goes up with
    /// each answer, so a reader sees a new one.
    void answer(std::string line) { answer_ = std::move(line), ++count_; }
    const std::string& lastAnswer() const { return answer_; }
    int answers() const { return count_; }

private:
    bool requested_ = false;
    std::string answer_;
    int count_ = 0;
};

}  // namespace aj
