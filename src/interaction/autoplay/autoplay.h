#pragma once
// The built-in player: plays the journey through the pointer alone, as a child would. It taps
// play on the menu, swipes the level map to the next unlocked station it has not played and taps
// it; in a mini-game it follows the strategy that game registered. It stops when all nine
// stations are played, or after pressing the back control of a mini-game that has no strategy.
//
// A game registers its strategy once per process, at start-up next to its component types:
//
//   registerAutoplayStrategy("Check in", [](World& w, AutoplayFinger& finger) {
//       if (GameObject* ticket = visibleTicket(w)) finger.drag(*ticket, *w.find("makina"));
//   });
//
// The strategy is called once a frame while the finger is idle; it queues the next gesture, or
// nothing to wait. A strategy with state of its own derives from AutoplayStrategy and registers
// a factory: each visit of the scene gets a fresh one.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace aj {

class GameObject;
class World;

/// Plays gestures on the world's pointer, one pointer event a frame. Points are world points
/// through the main camera, or objects (UI elements by their rect, others by their collider or
/// position). With tap-to-carry on, every carry (drag, dragScreenPath) is played as a tap on the
/// thing and a tap where its pivot would have ended; swipes (dragScreen) stay swipes.
class AutoplayFinger {
public:
    explicit AutoplayFinger(World& w) : world_(w) {}

    World& world() const { return world_; }
    /// True while gestures are queued or a pause runs.
    bool busy() const;

    void tap(Vec2 worldPoint);
    void tap(const GameObject& o);
    /// Carries a thing: press at `from`, move there in `seconds`, hold still a moment, release at `to`.
    void drag(Vec2 fromWorld, Vec2 toWorld, float seconds = 0.6f);
    void drag(const GameObject& what, const GameObject& onto, float seconds = 0.6f);
    /// A swipe in screen pixels (origin top-left): scrolls, never carries.
    void dragScreen(Vec2 from, Vec2 to, float seconds);
    /// A carry through several screen points at one speed: a pull up out of a panel, then across.
    void dragScreenPath(const std::vector<Vec2>& points, float seconds);
    /// Whether carries are played as taps (tap-to-carry is on).
    bool tapsToCarry() const;
    void tapScreen(Vec2 screen);
    /// Waits `seconds` of real time before the next gesture.
    void pause(float seconds);

    /// Where an object is on the screen, in pixels.
    Vec2 screenPointOf(const GameObject& o) const;
    Vec2 worldToScreen(Vec2 worldPoint) const;
    Vec2 screenSize() const;

    /// Plays the next due step; the player calls it once a frame.
    void tick();
    void clear() { steps_.clear(); }

private:
    struct Step {
        enum Kind { Press, Move, Release, Wait } kind;
        Vec2 at{};
        float seconds = 0;
    };
    /// Logs the first press in each scene, with the seconds since the scene opened.
    void noteFirstPress();
    void swipe(const std::vector<Vec2>& points, float seconds);
    /// Tap-to-carry: a tap on the thing, a look, a tap where it goes, and its carry.
    void tapToCarry(Vec2 thing, Vec2 target);
    World& world_;
    std::deque<Step> steps_;
    double readyAt_ = 0;
    double firstPressScene_ = -1;  ///< the scene (by its start time) whose first press was logged
};

class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;
    /// Called once a frame while the finger is idle.
    virtual void play(World& w, AutoplayFinger& finger) = 0;
};

using AutoplayStrategyFactory = std::function<std::unique_ptr<AutoplayStrategy>()>;
using AutoplayStrategyFunction = std::function<void(World&, AutoplayFinger&)>;

/// Registers (or replaces) the strategy of the scene named `scene`; an empty one removes it.
void registerAutoplayStrategy(const std::string& scene, AutoplayStrategyFactory make);
void registerAutoplayStrategy(const std::string& scene, AutoplayStrategyFunction play);
bool hasAutoplayStrategy(const std::string& scene);

/// Starts the player in `w`; from the next frame on it drives the pointer.
void enableAutoplay(World& w);
/// Whether the player has stopped (all stations played, or a scene without a strategy left).
bool autoplayFinished(const World& w);
/// Why the journey cannot go on, once the player has stopped for that reason: a scene that
/// failed to load, a built game (one with a mini-game controller) that has no strategy, or no
/// station finished for kAutoplayStallSeconds. A station whose scene has no mini-game controller
/// (a stand-in, as a lower layer's tests play) ends the journey without failure.
std::optional<std::string> autoplayFailure(const World& w);
inline constexpr double kAutoplayStallSeconds = 10 * 60;

}  // namespace aj
