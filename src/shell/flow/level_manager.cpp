/*
 * Opens the level map and turns taps on it into scene loads. On start it uses up the journey's
 * finished flag, has DataManager bring the stations up to date, and only then lets ShiningPlace
 * choose among the markers. After that, a released tap goes through RayCheck, which either jolts a
 * locked station or takes a game index from the station's name; GoToLevel maps that to a scene and
 * Delay loads it. The intro routines and Delay share `disableinput`, which stops update from
 * reading taps.
 */
#include "shell/flow/level_manager.h"

#include <charconv>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/finished_stickers.h"
#include "shell/flow/id.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/locked.h"
#include "shell/flow/map_swipe.h"
#include "shell/flow/shining_place.h"
#include "shell/progress/data_manager.h"

namespace aj {

namespace {

constexpr Vec3 kLockedPunch{1.1f, 1.1f, 1.1f};
constexpr float kLockedPunchSeconds = 1;

bool hasIdComponent(const GameObject& o) { return o.get<ID>() != nullptr; }

// Accepts a name only when the whole of it is a number: "3" gives 3, while "3a" stops short of the
// end and an empty name fails to parse, so both give none.
std::optional<int> parseGameIndex(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (ec != std::errc{} || ptr != end || name.empty()) return std::nullopt;
    return value;
}

/// The markers' keeper, on the stations' parent.
ShiningPlace* shiningPlaceOf(const DataManager* data) {
    const BoxCollider2D* first = data ? data->collider(0) : nullptr;
    GameObject* stations = first ? first->gameObject().parent() : nullptr;
    return stations ? stations->get<ShiningPlace>() : nullptr;
}

}  // namespace

void LevelManager::start() {
    dataManager = gameObject().get<DataManager>();
    if (GameObject* c = world().find("Checker")) checker = c->get<LevelChecker>();
    if (!checker) log().warning("level map: no \"Checker\" object; games played in this run are not recorded");

    Journey& journey = journeyOf(world());
    const int gameIndex = journey.gameIndex;
    // The range check protects the `played` access below, which has entries 0 to 8 only.
    if (journey.levelComp && gameIndex >= 0 && gameIndex < kGameCount) {
        if (checker) checker->played[gameIndex] = true;
        if (dataManager) {
            if (BoxCollider2D* collider = dataManager->collider(gameIndex)) {
                collider->setEnabled(false);
                if (GameObject* marker = DataManager::kMarker.in(&collider->gameObject())) marker->setActive(false);
            }
            dataManager->ActivateNextGame(gameIndex);
        }
    }
    // Acted on: leaving a later game with the back control must not count that game as finished.
    journey.levelComp = false;

    if (dataManager) {
        dataManager->ActivateColliders();
        showFinishedStickers(*dataManager);
    }
    // Has to follow the steps above that change markers: settle() acts only once and keeps the
    // last marker it finds active.
    if (ShiningPlace* shining = shiningPlaceOf(dataManager)) shining->settle();
    startRoutine(Delay3());
}

void LevelManager::update() {
    if (!disableinput) RayCheck();
}

void LevelManager::RayCheck() {
    World& w = world();
    if (!w.pointer().upThisFrame()) return;
    rayCheckCacheVectorForFinger = pointerWorldPosition(w);
    cachedV2 = rayCheckCacheVectorForFinger;
    BoxCollider2D* hit = overlapPoint(w, cachedV2);
    hitObject = RayHit2D{hit ? hit->gameObject().id() : ObjectId{}, cachedV2};
    if (!hit) return;
    GameObject& station = hit->gameObject();
    if (!hasIdComponent(station)) return;
    if (cmc && cmc->moving) return;
    // At the map's end the camera stands still under a swipe; the finger's travel still tells.
    if (const MapSwipe* swipe = cmc && cmc->canvasObject ? cmc->canvasObject->get<MapSwipe>() : nullptr;
        swipe && swipe->swiped())
        return;

    // A locked station returns from this branch before the journey is touched, so the saved camera
    // x and game index stay as they were.
    if (Locked* lock = station.get<Locked>(); lock && lock->locked) {
        // A jolt under way would otherwise become the size the next jolt returns to.
        station.setLocalScale(lock->restScale());
        punchScale(station, kLockedPunch, {.duration = kLockedPunchSeconds});
        if (SoundManager* sound = gameObject().get<SoundManager>()) sound->PlaySound(kLockedSound);
        return;
    }

    Journey& journey = journeyOf(w);
    if (cam) journey.xPos = cam->position().x;
    const auto index = parseGameIndex(station.name());
    if (!index) {
        log().warning("level map: station '" + station.name() + "' is not named by a game index");
        return;
    }
    // Outlives this scene: when the map opens again, start() reads it to know which station a set
    // levelComp belongs to.
    journey.gameIndex = *index;
    if (SoundManager* sound = gameObject().get<SoundManager>()) sound->PlaySound(kEnterSound);
    GoToLevel(journey.gameIndex);
}

// For example, id 4 selects "Gate Scene". An id outside 0 to 8 leaves `level` unchanged, and Delay
// then loads whatever scene it holds.
void LevelManager::GoToLevel(int id) {
    if (id >= 0 && id < kGameCount) level = kStations[id].scene;
    startRoutine(Delay());
}

void LevelManager::GoToLevelScene() { startRoutine(Delay()); }

void LevelManager::BackToMenu() { world().loadScene("Main"); }

Routine LevelManager::Delay() {
    // The map is behind the overlay now: a second tap must not pick another station meanwhile.
    disableinput = true;
    if (loading) loading->setActive(true);
    co_await wait(kLoadDelaySeconds);
    world().loadScene(level);
}

// Runs on each opening of the map, but `showmic` lets the intro itself through only once per
// journey; later openings just stop the camera following.
Routine LevelManager::Delay3() {
    co_await wait(kIntroWaitSeconds);
    Journey& journey = journeyOf(world());
    if (journey.showmic) {
        if (cmc) cmc->followingPlayer = false;
        co_return;
    }
    if (canvas) canvas->setActive(false);
    disableinput = true;
    if (cmc) cmc->followingPlayer = true;
    journey.showmic = true;
    SoundManager* sound = gameObject().get<SoundManager>();
    if (sound) sound->PlaySound(0);
    const float length = sound ? sound->ClipLength(0) : 0;
    // With a 5 second clip this passes 4.
    if (mik) mik->ActivateMic(length - kMicLead);
    startRoutine(Delay2());
}

// Ends the intro by reversing what Delay3 set: camera following, input and canvas. Without a
// SoundManager the wait is 0, so input still comes back.
Routine LevelManager::Delay2() {
    const SoundManager* sound = gameObject().get<SoundManager>();
    co_await wait(sound ? sound->ClipLength(0) : 0);
    if (cmc) cmc->followingPlayer = false;
    disableinput = false;
    if (canvas) canvas->setActive(true);
}

}  // namespace aj
