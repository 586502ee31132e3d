/*
 * Runs the landing game from the shuffled places to the ending. Launching waits for landPlane,
 * which Wait sets when the tutorial is already done and a right landing sets otherwise. From then
 * on update launches clones, and Fly moves each root along the path while the input hooks may move
 * its child away from it. A root at the end of its path is removed by DestroyPlane, or by
 * ResetCurrentObjectProperties if its child was away at that moment. Right landings raise the
 * colour counters that decide the end.
 */
#include "games/flight/plane_landing_manager.h"

#include <cmath>

#include "interaction/end_of_game.h"
#include "interaction/id.h"
#include "interaction/opening_announcement.h"
#include "interaction/praise_burst.h"
#include "interaction/shuffle_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/audio/sound_manager.h"
#include "shell/presentation/fade_in_out_script.h"
#include "shell/settings/short_rounds.h"

namespace aj {

namespace {
/// Same place in x and y, to the last bit: the game's test for a plane resting in its root and
/// for a root at the end of its path.
bool samePlace(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y; }

// Set by speed, so the time depends on the distance: 10 units take 2 s.
const TweenDef kTutorialFlight{.speed = PlaneLandingManager::kTutorialSpeed, .ease = Ease::Linear, .ignoreTimeScale = true};
const TweenDef kHandLoop{
    .speed = PlaneLandingManager::kTutorialSpeed, .ease = Ease::Linear, .loop = Loop::Restart, .ignoreTimeScale = true};
// Set by duration, so a path of any length takes 7 s. With a launch about every 3 s, planes
// started at 0, 3 and 6 s are briefly in the air together.
const TweenDef kFlight{.duration = PlaneLandingManager::kFlightSeconds, .ease = Ease::Linear};
}  // namespace

void PlaneLandingManager::awake() {
    soundManager_ = gameObject().get<SoundManager>();
    // Read once here, so a change of the setting during the game does not move the goal.
    landingsPerColour_ = kShortRounds.on(world()) ? kShortLandingsPerColour : kLandingsPerColour;
    sprites = ShuffleManager::ShuffleList(sprites, world().random());
    // The shorter list sets the limit. Picture and name change together, because a landing is
    // judged by the place's name alone.
    for (size_t i = 0; i < slots.size() && i < sprites.size(); ++i) {
        if (!slots[i]) continue;
        if (auto* sr = slots[i]->get<SpriteRenderer>()) sr->sprite = sprites[i];
        slots[i]->setName(sprites[i].name);
    }
    startRoutine(Wait());
    startRoutine(Delay());
}

void PlaneLandingManager::update() {
    InputChecker::update();
    if (!landPlane) return;
    // The clock runs only while launching is on, so the first plane comes a full interval after
    // landPlane turns true.
    timer += world().time().deltaTime;
    if (timer > kLaunchSeconds) {
        timer = 0;
        MoveThePlane();
    }
}

float PlaneLandingManager::clipLength(int clip) const { return soundManager_ ? soundManager_->ClipLength(clip) : 0; }

void PlaneLandingManager::playSound(int clip) {
    if (soundManager_) soundManager_->PlaySound(clip);
}

Routine PlaneLandingManager::Delay() {
    co_await wait(kOpeningDelaySeconds);
    announceOpening(soundManager_.get(), mik, kOpeningSound);
}

Routine PlaneLandingManager::Wait() {
    // An opening of 10 s gives a wait of 6 s. Without a sound manager the length is 0, the result
    // is negative and the wait is skipped.
    const float intro = clipLength(kOpeningSound) - kIntroLead;
    if (intro > 0) co_await wait(intro);
    if (tutoDone()) {
        landPlane = true;
        co_return;
    }
    if (!tutoPlane || !tutoPos) co_return;
    const TweenHandle flyIn = moveTo(*tutoPlane, tutoPos->position(), kTutorialFlight);
    if (co_await flyIn == Outcome::Completed) ActivateHand();
}

void PlaneLandingManager::ActivateHand() {
    // A child who caught the tutorial plane on its way in has been shown enough.
    if (!hand || handDismissed_) return;
    Vec3 target{};
    // The place is looked up by name at this point because awake has dealt the names out anew.
    for (GameObject* place : slots)
        if (place && place->name() == kTutorialColour) target = place->position();
    moveTo(*hand, target, kHandLoop);
    hand->setActive(true);
}

void PlaneLandingManager::MoveThePlane() {
    if (planes.empty()) return;
    // The upper bound is exclusive: three templates give an index of 0, 1 or 2.
    GameObject* original = planes[static_cast<size_t>(world().random().range(0, static_cast<int>(planes.size())))];
    const std::vector<Vec3>* path = world().scenePath(kPathName);
    if (!original || !path || path->empty()) {
        log().warning("plane landing: no plane template or no path \"PlanePath\"; nothing launched");
        return;
    }
    GameObject& plane = world().instantiate(*original);
    plane.setPosition(path->front());
    startRoutine(Fly(plane, *path));
}

// A plane's flight along the path; at its end it goes unless it was caught.
Routine PlaneLandingManager::Fly(GameObject& plane, const std::vector<Vec3>& path) {
    const Held<GameObject> flying = &plane;
    const TweenHandle flight = movePath(plane, path, kFlight);
    // Only a completed flight removes the plane; a landing stops the root's tweens before that.
    if (co_await flight == Outcome::Completed) DestroyPlane(flying);
}

void PlaneLandingManager::DestroyPlane(GameObject* plane) {
    if (!plane) return;
    const GameObject* caught = kCatchablePlane.in(plane);
    // A held or returning child is away from its root, so the root must stay as the place to slide
    // back to. ResetCurrentObjectProperties then removes it.
    if (!caught || samePlace(plane->position(), caught->position())) world().destroy(*plane);
}

void PlaneLandingManager::ResetCurrentObjectProperties(GameObject* plane) {
    // The base class still works on the plane, so the root that owns it may be destroyed only
    // after this call.
    InputChecker::ResetCurrentObjectProperties(plane);
    GameObject* root = plane ? plane->parent() : nullptr;
    const std::vector<Vec3>* path = world().scenePath(kPathName);
    if (root && path && !path->empty() && samePlace(root->position(), path->back())) world().destroy(*root);
}

void PlaneLandingManager::OnPickUpHitGameObjectDetection(GameObject* hit) {
    if (idOf(hit) != IdValue::Pickable) return;
    PickUpGameObject(hit);
    // Set even if the hand is not showing yet, so that ActivateHand does not bring it up after an
    // early catch.
    handDismissed_ = true;
    if (hand) hand->setActive(false);
}

HintCue PlaneLandingManager::stuckHintCue() {
    auto placeFor = [this](const GameObject& plane) -> GameObject* {
        for (GameObject* place : slots)
            if (place && place->name() == plane.name()) return place;
        return nullptr;
    };
    auto cueFor = [&](GameObject* root) -> HintCue {
        GameObject* plane = root ? kCatchablePlane.in(root) : nullptr;
        if (!plane || idOf(plane) != IdValue::Pickable || !offeredToTake(plane) || !onScreen(world(), *plane))
            return {};
        GameObject* place = placeFor(*plane);
        const Colour c = colourOf(plane->name());
        if (!place || (landPlane && (!c.count || *c.count >= kLandingsPerColour))) return {};
        return {plane, place->position(), hand};
    };
    // Before the first launch a hint is given only once the looping hand is gone; until then that
    // hand already shows the way.
    if (!landPlane) return handDismissed_ ? cueFor(tutoPlane) : HintCue{};
    for (GameObject* root : world().roots())
        if (root != tutoPlane)
            if (HintCue cue = cueFor(root); cue.thing) return cue;
    return {};
}

void PlaneLandingManager::OnReleaseHitGameObjectDetection(GameObject* hit) {
    GameObject* cur = currentObject;
    if (!cur) return;
    // Letting go anywhere but on a landing place is no mistake, so the plane returns without the
    // wrong sound.
    if (idOf(hit) != IdValue::DropTarget) {
        ReleaseCurrentObject();
        return;
    }
    if (hit->name() != cur->name()) {
        playSound(kFirstWrongSound + world().random().range(0, kWrongSounds));
        ReleaseCurrentObject();
        return;
    }
    landPlane = true;
    tutoDone() = true;
    // The root stops first, so the child shrinks where it was dropped and is not carried on by the
    // flight.
    if (GameObject* root = cur->parent()) stopTweens(*root);
    scaleTo(*cur, {0, 0, 0}, {.duration = kShrinkSeconds});

    Color colour{0, 0, 0, 0};
    const Colour c = colourOf(hit->name());
    // A name outside the table has no text, so nothing is counted and the burst keeps the
    // transparent colour above.
    if (c.text && parseHtmlColor(c.text->c_str(), colour)) ++*c.count;
    burstAt(cur->position(), colour);
    showPraise(world(), hit->position());
    playSound(kFirstPraiseSound + world().random().range(0, kPraiseSounds));
    if (const auto* sr = cur->get<SpriteRenderer>()) park(*hit, sr->sprite);
    // Cleared directly instead of through ReleaseCurrentObject, which would send the landed plane
    // back to its root.
    currentObject = nullptr;
    if (allColoursLanded()) startRoutine(WaitEndGame());
}

void PlaneLandingManager::burstAt(Vec3 at, Color colour) {
    if (!particlePrefab) return;
    // The colour goes onto the template before it is cloned, so that the copy starts with it. The
    // template keeps it until the next landing overwrites it.
    if (auto* burst = particlePrefab->get<ParticleBurst>()) burst->startColor = colour;
    GameObject& copy = world().instantiate(*particlePrefab);
    copy.setPosition(at);
    // Each copy plays once (its sparkle children with it) and then removes itself.
    for (GameObject* child : copy.children())
        if (auto* sparkle = child->get<ParticleBurst>()) sparkle->play();
    if (auto* burst = copy.get<ParticleBurst>()) {
        burst->destroyWhenDone = true;
        burst->play();
    }
}

void PlaneLandingManager::park(GameObject& place, const SpriteRef& picture) {
    for (GameObject* spot : place.children()) {
        auto* sr = spot->get<SpriteRenderer>();
        // Alpha 0 marks a free spot, so spots fill in child order and the fade-in is what takes
        // one. If none is free, the landing still counts but no copy is shown.
        if (!sr || sr->color.a != 0) continue;
        sr->sprite = picture;
        if (auto* fade = spot->get<FadeInOutScript>()) fade->StartFade(1, kParkFadeSpeed);
        return;
    }
}

PlaneLandingManager::Colour PlaneLandingManager::colourOf(const std::string& name) {
    // The pointers lead to this object's own members, so a caller raises the real counter through
    // count. Both are null for an unknown name and must be checked before use.
    if (name == "Blue") return {&blue, &blueCount};
    if (name == "Red") return {&red, &redCount};
    if (name == "Yellow") return {&yellow, &yellowCount};
    if (name == "Green") return {&green, &greenCount};
    if (name == "Grey") return {&grey, &greyCount};
    if (name == "White") return {&white, &whiteCount};
    return {};
}

bool PlaneLandingManager::allColoursLanded() const {
    // The lowest counter decides: with a goal of 2, counts of 2, 2, 2, 2, 2 and 1 keep the game
    // going, and extra landings of one colour do not make up for another.
    for (int32_t n : {blueCount, redCount, yellowCount, greenCount, greyCount, whiteCount})
        if (n < landingsPerColour_) return false;
    return true;
}

Routine PlaneLandingManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::PlaneLanding), {gameCompCanvas, balon, loading, soundManager_},
                        &disableInput);
}

}  // namespace aj
