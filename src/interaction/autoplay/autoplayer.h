#pragma once
// The player behind enableAutoplay: one per world, run after every frame's updates. It knows
// the menu and the level map itself and hands each mini-game to that game's strategy.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "interaction/autoplay/autoplay.h"
#include "platform/core/system.h"

namespace aj {

class Autoplayer final : public System {
public:
    static constexpr int kStations = 9;

    explicit Autoplayer(World& w);
    int order() const override { return 1000; }  // after tweens and animators: sees the frame settled
    void afterUpdate(World& w) override;

    bool finished() const { return finished_; }
    const std::optional<std::string>& failure() const { return failure_; }
    AutoplayFinger& finger() { return finger_; }

private:
    void enteredScene();
    void playMenu();
    void playMap();
    void leaveGame();
    void stop(const std::string& why);
    void fail(const std::string& why);
    bool stationDone(int index) const;

    World& world_;
    AutoplayFinger finger_;
    bool finished_ = false;
    std::string scene_;
    double sceneStart_ = -1;
    std::unique_ptr<AutoplayStrategy> strategy_;
    bool leaving_ = false;  // pressed the back control of a game without strategy
    bool leftBuiltGame_ = false;
    std::string leftScene_;  // ... and that game has its controller: a failure
    std::optional<std::string> failure_;
    int failedLoadsSeen_ = 0;
    double sinceProgress_ = 0;                 // simulated seconds since the last finished station
    std::array<bool, kStations> completed_{};  // games that reached their end in this run
};

}  // namespace aj
