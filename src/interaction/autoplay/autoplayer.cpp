/*
 * Plays the journey by looking at the world once a frame and queuing pointer gestures on one
 * finger. afterUpdate first checks for a failed load, a new scene, a finished station and a stall,
 * then ticks the finger and, when it is idle, hands over to the menu, the map, the scene's
 * strategy or the way out. Strategies sit in a process-wide map by scene name, and enteredScene
 * makes a fresh one from it for each visit. stop and fail both end in finished_, after which
 * afterUpdate does nothing more.
 */
#include "interaction/autoplay/autoplayer.h"

#include <algorithm>
#include <map>

#include "interaction/input_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/locked.h"
#include "shell/flow/stations.h"
#include "shell/progress/data_manager.h"

namespace aj {

namespace {

constexpr float kMenuSettleSeconds = 1;
constexpr float kMapSettleSeconds = 1.5f;  // the map's start-up and its intro's first wait
constexpr float kAfterEnterSeconds = 4;    // a scene load follows an entered station or play
constexpr float kSwipeSeconds = 0.6f;
constexpr float kAfterSwipeSeconds = 0.5f;
constexpr float kSwipeShare = 0.35f;  // of the screen width per swipe
constexpr float kTapBand = 0.1f;      // stations this close to a screen edge are swiped nearer

// Built on first use, so a registration made during static initialisation finds a ready map
// whatever the order of the source files.
std::map<std::string, AutoplayStrategyFactory>& strategies() {
    static std::map<std::string, AutoplayStrategyFactory> s;
    return s;
}

class FunctionStrategy final : public AutoplayStrategy {
public:
    explicit FunctionStrategy(AutoplayStrategyFunction f) : f_(std::move(f)) {}
    void play(World& w, AutoplayFinger& finger) override { f_(w, finger); }

private:
    AutoplayStrategyFunction f_;
};

// Gives -1 for a scene that belongs to no station; afterUpdate tests for that before indexing
// completed_.
int gameIndexOf(const std::string& scene) {
    const StationInfo* s = stationOfScene(scene);
    return s ? aj::gameIndexOf(s->station) : -1;
}

template <class T>
T* findComponent(World& w) {
    T* found = nullptr;
    w.forEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy())
            if (T* c = o.get<T>()) found = c;
    });
    return found;
}

Vec2 screenToWorld(World& w, Vec2 screen) {
    Camera* cam = Camera::main(w);
    return cam ? cam->screenToWorld(screen, w.pointer().screenSize()) : Vec2{};
}

/// An active, interactable button that calls `method`.
GameObject* findControl(World& w, const std::string& method) {
    GameObject* found = nullptr;
    w.forEachObject([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        const Button* b = o.get<Button>();
        if (!b || !b->interactable || !b->enabled()) return;
        for (const ClickHandler& h : b->onClick)
            if (h.method == method) found = &o;
    });
    return found;
}

/// The cabin's controller is the one mini-game controller not built on InputChecker.
bool hasCabinController(World& w) {
    // Compared by registered type, so the cabin's class need not be included here; an unregistered
    // name yields false. Inactive objects count too, unlike in findComponent.
    const TypeInfo* cabin = w.registry().find("PlaneCabinManager");
    bool found = false;
    if (cabin)
        w.forEachObject([&](GameObject& o) {
            for (const auto& c : o.components()) found = found || c->type() == cabin;
        });
    return found;
}

}  // namespace

void registerAutoplayStrategy(const std::string& scene, AutoplayStrategyFactory make) {
    if (make) strategies()[scene] = std::move(make);
    else strategies().erase(scene);
}

void registerAutoplayStrategy(const std::string& scene, AutoplayStrategyFunction play) {
    // An empty function must not reach the lambda below: the factory around it would be non-empty,
    // so the scene would seem to have a strategy, whose first call throws.
    if (!play) return registerAutoplayStrategy(scene, AutoplayStrategyFactory{});
    strategies()[scene] = [play] { return std::make_unique<FunctionStrategy>(play); };
}

bool hasAutoplayStrategy(const std::string& scene) { return strategies().count(scene) != 0; }

void enableAutoplay(World& w) { w.system<Autoplayer>(); }

bool autoplayFinished(const World& w) {
    const Autoplayer* a = w.findSystem<Autoplayer>();
    return a && a->finished();
}

// Loads that failed before the player existed form the baseline, so only later ones end the run.
Autoplayer::Autoplayer(World& w) : world_(w), finger_(w), failedLoadsSeen_(w.failedLoads()) {}

std::optional<std::string> autoplayFailure(const World& w) {
    const Autoplayer* a = w.findSystem<Autoplayer>();
    return a ? a->failure() : std::nullopt;
}

void Autoplayer::fail(const std::string& why) {
    if (finished_) return;
    failure_ = why;
    stop("the journey cannot go on: " + why);
}

void Autoplayer::stop(const std::string& why) {
    if (finished_) return;
    finished_ = true;
    finger_.clear();
    log().info("autoplay: " + why);
}

// Done means finished in this run or marked as played in the Checker object's LevelChecker;
// without that object only this run counts. index must lie in 0..8.
bool Autoplayer::stationDone(int index) const {
    if (completed_[static_cast<size_t>(index)]) return true;
    const GameObject* c = world_.find("Checker");
    const LevelChecker* checker = c ? c->get<LevelChecker>() : nullptr;
    return checker && checker->played[static_cast<size_t>(index)];
}

void Autoplayer::enteredScene() {
    finger_.clear();
    strategy_.reset();
    // leaveGame set leaving_ in the scene before, so the first scene change after the back press
    // ends the run, as a failure only if that scene held a game controller.
    if (leaving_) {
        if (leftBuiltGame_) return fail("'" + leftScene_ + "' has a game but no player strategy");
        return stop("stopped at '" + leftScene_ + "', whose game is not built yet");
    }
    auto it = strategies().find(scene_);
    if (it != strategies().end()) strategy_ = it->second();
}

void Autoplayer::afterUpdate(World& w) {
    if (finished_) return;
    if (w.failedLoads() > failedLoadsSeen_) return fail("a scene failed to load: " + w.lastLoadError());
    // The start time tells a reload of the same scene from staying in it, so a replayed station
    // also gets a new strategy.
    if (w.currentScene() != scene_ || w.time().sceneStartTime != sceneStart_) {
        scene_ = w.currentScene();
        sceneStart_ = w.time().sceneStartTime;
        enteredScene();
        if (finished_) return;
    }
    const int game = gameIndexOf(scene_);
    // The completed_ test lets a station reset the stall clock once; without it, levelComp staying
    // set would reset the clock every frame.
    if (game >= 0 && journeyOf(w).levelComp && !completed_[static_cast<size_t>(game)]) {
        completed_[static_cast<size_t>(game)] = true;
        sinceProgress_ = 0;
    }
    sinceProgress_ += w.time().unscaledDeltaTime;
    if (sinceProgress_ > kAutoplayStallSeconds)
        return fail("no station finished for " + std::to_string(static_cast<int>(kAutoplayStallSeconds / 60)) +
                    " minutes (in '" + scene_ + "')");

    // Queued steps and pauses play out before anything new is decided, so the handlers below never
    // mix their gestures with earlier ones.
    finger_.tick();
    if (finger_.busy()) return;
    if (scene_ == "Splash") return;  // it moves on by itself
    if (scene_ == "Main") return playMenu();
    if (scene_ == "Level") return playMap();
    if (strategy_) return strategy_->play(w, finger_);
    leaveGame();
}

void Autoplayer::playMenu() {
    if (world_.time().timeSinceLevelLoad() < kMenuSettleSeconds) return;
    GameObject* play = findControl(world_, "GoToLevelScene");
    if (!play) return stop("no play control on the menu");
    finger_.tap(*play);
    finger_.pause(kAfterEnterSeconds);
}

void Autoplayer::playMap() {
    if (world_.time().timeSinceLevelLoad() < kMapSettleSeconds) return;
    LevelManager* map = findComponent<LevelManager>(world_);
    if (!map) return stop("the level map has no LevelManager");
    if (map->disableinput) return;  // the intro plays
    if (map->cmc && (map->cmc->moving || map->cmc->followingPlayer)) return;

    GameObject* station = nullptr;
    int index = -1;
    for (int i = 0; i < kStations && !station; ++i) {
        if (stationDone(i)) continue;
        BoxCollider2D* box = map->dataManager ? map->dataManager->collider(i) : nullptr;
        GameObject* s = box ? &box->gameObject() : world_.find(std::to_string(i));
        const Locked* lock = s ? s->get<Locked>() : nullptr;
        // A hidden or locked station is passed over and the search goes on, so a later open one
        // can still be chosen; a station without a Locked component counts as open.
        if (!s || !s->activeInHierarchy() || (lock && lock->locked)) continue;
        station = s;
        index = i;
    }
    if (!station) {
        for (int i = 0; i < kStations; ++i)
            if (!stationDone(i)) return stop("no open station left to play");
        return stop("all nine stations played");
    }

    const Vec2 size = finger_.screenSize();
    const float x = finger_.screenPointOf(*station).x;
    // On a screen 1000 pixels wide, a station between x 100 and 900 is tapped; one further out is
    // swiped nearer and looked at again on a later frame.
    if (x > size.x * kTapBand && x < size.x * (1 - kTapBand)) {
        log().info("autoplay: entering station " + std::to_string(index));
        finger_.tap(*station);
        finger_.pause(kAfterEnterSeconds);
        return;
    }
    // The picture follows the finger: move it against the station's offset from the centre.
    const float d = std::clamp(x - size.x / 2, -size.x * kSwipeShare, size.x * kSwipeShare);
    float y = size.y / 2;
    // If a collider lies under an end of the swipe at all five heights, the last one, 0.85, is
    // used anyway.
    for (float share : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
        y = size.y * share;
        if (!overlapPoint(world_, screenToWorld(world_, {size.x / 2 + d / 2, y})) &&
            !overlapPoint(world_, screenToWorld(world_, {size.x / 2 - d / 2, y})))
            break;  // neither end of the swipe lies on a station
    }
    log().debug("autoplay: swiping towards station " + std::to_string(index));
    // With width 1000 and a station at x 1400, the offset of 900 is cut to d = 350, so the finger
    // goes from 675 to 325 and pulls the picture left.
    finger_.dragScreen({size.x / 2 + d / 2, y}, {size.x / 2 - d / 2, y}, kSwipeSeconds);
    finger_.pause(kAfterSwipeSeconds);
}

void Autoplayer::leaveGame() {
    // afterUpdate comes here each idle frame until the scene changes; the flag keeps the back
    // control from being pressed twice.
    if (leaving_) return;
    GameObject* back = findControl(world_, "BackToLevel");
    if (!back) return stop("'" + scene_ + "' has no strategy and no back control");
    log().info("autoplay: no strategy for '" + scene_ + "' yet; leaving it");
    leaving_ = true;
    // The name and the controller search belong here, before the load: afterUpdate overwrites
    // scene_ before enteredScene runs, and the search needs this scene's objects.
    leftScene_ = scene_;
    leftBuiltGame_ = findComponent<InputChecker>(world_) != nullptr || hasCabinController(world_);
    finger_.tap(*back);
}

}  // namespace aj
