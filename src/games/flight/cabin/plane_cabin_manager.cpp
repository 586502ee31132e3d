/*
 * Runs the cabin round from the opening to the ending. awake sets up the seats, supplies and
 * panel, and Delay holds back taps until the instructions have been spoken. update then hands each
 * tapped belt or shade to operateAction, whose two counters enforce the order: all belts, then all
 * shades, then one zoom out and back. Both zooms drive middleAnim and zoomOperation, which set the
 * camera, panel and outside plane from a single value. startGame opens the panel and enables the
 * passengers; from there sucessOp counts fulfilled wishes until the winning score starts the
 * ending.
 */
#include "games/flight/cabin/plane_cabin_manager.h"

#include <algorithm>
#include <cmath>

#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/scroll_drag_drop.h"
#include "interaction/end_of_game.h"
#include "interaction/opening_announcement.h"
#include "interaction/shuffle_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/authored_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "shell/ambient/cloud_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/presentation/fade_in_out_script.h"
#include "shell/settings/short_rounds.h"

namespace aj {

namespace {
using namespace cabin_parts;

constexpr ChildRole kShades[PlaneCabinManager::MAX_WINDOW] = {{"first shade", 0}, {"second shade", 1}, {"third shade", 2}};
constexpr ChildRole kShadeHint{"shade tap hint", 0};
constexpr ChildRole kZoomFill{"zoom fill", 0};

const TweenDef kShadeUp{.duration = PlaneCabinManager::kShadeSeconds, .ease = Ease::Spring, .space = Space::Local};
constexpr float kPlaneInSkySeconds = 3;  ///< the whole plane in view before the zoom back
constexpr float kBackInSeconds = 1.25f;  ///< the zoom back in, and a moment after it

void setColliderEnabled(GameObject* o, bool on) {
    if (o)
        if (auto* c = o->get<BoxCollider2D>()) c->setEnabled(on);
}

void hide(GameObject* o) {
    if (o) o->setActive(false);
}
}  // namespace

void PlaneCabinManager::checkParts(NameCheck& n) const {
    if (passengers)
        for (const GameObject* p : passengers->children())
            n.roles("passengers", p,
                    {kBubble, kWishPicture, kOpenBelt, kFastenedBelt, kEarmuffs, kHeadphones, kArm, kMealInHand, kPillow,
                     kPaperSheet, kBeltHint});
    for (const ChildRole& shade : kShades) {
        n.role("windows", windows, shade);
        n.role("windows", shade.in(windows), kShadeHint);
    }
    n.role("scrollBar", scrollBar, kZoomFill);
}

// The tween reaches its update through the name "middleAnim", which describe registers, so
// renaming the method means changing both strings.
TweenDef PlaneCabinManager::zoomTween() {
    return {.duration = kZoomSeconds, .ease = Ease::Linear, .onUpdate = {&gameObject(), "middleAnim"}};
}

void PlaneCabinManager::playSound(int clip) {
    if (soundManager) soundManager->PlaySound(clip);
}

float PlaneCabinManager::clipLength(int clip) const { return soundManager ? soundManager->ClipLength(clip) : 0; }

ScrollDragDrop* PlaneCabinManager::supplyPanel() const { return gameObject().get<ScrollDragDrop>(); }

float PlaneCabinManager::zoomValue() const {
    auto* bar = scrollBar ? scrollBar->get<Scrollbar>() : nullptr;
    return bar ? bar->value : 0;
}

void PlaneCabinManager::awake() {
    soundManager = gameObject().get<SoundManager>();
    // Read once here, so the target stays the same for the whole round.
    winningScore_ = kShortRounds.on(world()) ? kShortWinningScore : kWinningScore;

    // Every game the passengers swap seats; a seat's depth decides who is drawn over whom.
    if (passengerContent) {
        // All seats are collected before anyone moves; reading them while placing would pick up
        // positions already swapped.
        std::vector<Vec3> seats;
        for (GameObject* p : passengerContent->children()) seats.push_back(p->position());
        passengerPositions = ShuffleManager::ShuffleList(seats, world().random());
        for (size_t i = 0; i < passengerContent->childCount() && i < passengerPositions.size(); ++i) {
            GameObject* p = passengerContent->child(i);
            p->setPosition(passengerPositions[i]);
            // The cast drops the fraction before 1 is added: a seat at z 2.7 gets order 3.
            if (auto* group = p->get<SortingGroup>()) group->sortingOrder = static_cast<int>(p->position().z) + 1;
        }
    }

    spriteList = loadSpriteFolder(world(), kFolder);
    if (passengerContent)
        for (GameObject* p : passengerContent->children())
            if (auto* item = p->get<CabinPassengerItem>()) item->spriteList = spriteList;

    if (spriteContent && spritePrefab) {
        for (size_t n = 0; n < spriteList.size(); ++n) {
            GameObject* clone = instantiatePrefab(world(), spritePrefab);
            if (!clone) break;
            // The number in the name ties a tile to its supply: ScrollDragController::itemNumber
            // reads "Item7" back as 7, the index into spriteList and the ID compared with wishes.
            clone->setName("Item" + std::to_string(n));
            if (auto* image = clone->get<Image>()) image->sprite = spriteList[n];
            // A screen-space item's place is the panel row's to decide: it keeps no offset of
            // its own (the panel starts closed, below the screen).
            clone->setParent(spriteContent, false);
            clone->setLocalScale({1, 1, 1});
            clone->setLocalPosition({0, 0, 0});
        }
    }
    startRoutine(Delay());
}

Routine PlaneCabinManager::Delay() {
    co_await wait(kOpeningDelaySeconds);
    const float length = announceOpening(soundManager, mik, kOpening);
    co_await wait(length);
    activateInput = true;
}

// The stuck hint is stepped before the input check, so it also runs on frames without a tap.
// Colliders can overlap, and one tap is passed on for each belt or shade under it.
void PlaneCabinManager::update() {
    stuckHint_.step(world(), stuckHintCue());
    if (!activateInput || !world().pointer().upThisFrame()) return;
    const Vec2 at = pointerWorldPosition(world());
    for (BoxCollider2D* c : overlapPointAll(world(), at)) {
        const std::string& tag = c->gameObject().tag();
        if (tag == "Window") operateAction("window_op", c);
        else if (tag == "Passenger") operateAction("seat_belt_op", c);
    }
}

// The glow sizes itself to a drawn part (the belt's ring, the shade's own hint, the wish
// bubble): a passenger's root draws nothing of its own.
HintCue PlaneCabinManager::stuckHintCue() const {
    // Falls back to the whole object when the part to glow is absent.
    auto drawnPart = [](GameObject* part, GameObject* whole) { return HintCue{part ? part : whole}; };
    if (ended_ || !passengers) return {};
    if (!zoomStarted_) {
        if (!activateInput) return {};
        if (seat_belt_op < MAX_SEAT_BELT) {
            for (GameObject* p : passengers->children())
                if (offeredToTake(p)) return drawnPart(kBeltHint.in(p), p);
            // With belts still open but no passenger on offer nothing glows; the search must not
            // move on to shades, which operateAction would not accept yet.
            return {};
        }
        for (const ChildRole& role : kShades)
            if (GameObject* shade = windows ? role.in(windows) : nullptr; offeredToTake(shade))
                return drawnPart(kShadeHint.in(shade), shade);
        return {};
    }
    const ScrollDragDrop* panel = supplyPanel();
    // No wish glows while the panel is closed or the child already has a supply in hand, dragged
    // or lifted.
    if (!panel || !panel->scrollStatus || panel->isDragEnable || panel->tapCarry().holding()) return {};
    for (GameObject* p : passengers->children())
        if (const auto* item = p->get<CabinPassengerItem>(); item && item->itemID >= 0 && item->timeLeft >= 0)
            return drawnPart(kBubble.in(p), p);
    return {};
}

// The counters decide which taps are accepted: a shade tapped with three belts fastened matches
// neither branch and changes no count.
void PlaneCabinManager::operateAction(const std::string& actionType, BoxCollider2D* collider) {
    GameObject* tapped = collider ? &collider->gameObject() : nullptr;
    stuckHint_.progress(world());
    if (actionType == "seat_belt_op" && seat_belt_op <= MAX_SEAT_BELT - 1) {
        ++seat_belt_op;
        playSound(kBelt);
        // Without its collider the same passenger cannot be tapped again and counted twice.
        // startGame turns it back on, because supplies are later dropped on that collider.
        if (collider) collider->setEnabled(false);
        if (tapped) {
            hide(kOpenBelt.in(tapped));
            GameObject* hint = kBeltHint.in(tapped);
            hide(hint);
            if (GameObject* belt = kFastenedBelt.in(tapped))
                if (auto* fade = belt->get<FadeInOutScript>()) fade->StartFade(1, kFadeInSpeed);
            // Destroyed after the other parts have been looked up. It holds the last place listed
            // in cabin_parts, so its removal shifts none of the others.
            if (hint) world().destroy(*hint);
        }
        // The shades become tappable and show their hints only with the fourth belt.
        if (seat_belt_op == MAX_SEAT_BELT && windows) {
            for (const ChildRole& role : kShades) {
                GameObject* shade = role.in(windows);
                setColliderEnabled(shade, true);
                if (GameObject* hint = kShadeHint.in(shade)) hint->setActive(true);
            }
        }
    } else if (seat_belt_op == MAX_SEAT_BELT && actionType == "window_op" && window_op <= MAX_WINDOW - 1) {
        ++window_op;
        playSound(kShade);
        if (collider) collider->setEnabled(false);
        if (tapped) {
            if (GameObject* hint = kShadeHint.in(tapped)) world().destroy(*hint);
            moveAxisTo(*tapped, Axis::Y, kShadeTop, kShadeUp);
        }
    }
    if (window_op == MAX_WINDOW) startZoomOut();
}

void PlaneCabinManager::startZoomOut() {
    // One tap can land on a shade and a passenger at once; the zoom-out still starts only once.
    if (zoomStarted_) return;
    zoomStarted_ = true;
    startRoutine(ZoomOutAndBack());
}

// The zoom out to the whole plane; once there, the rest of the way to play (startGame).
Routine PlaneCabinManager::ZoomOutAndBack() {
    const TweenHandle out = valueTo(gameObject(), 0, 1, zoomTween());
    if (clouds1)
        if (auto* clouds = clouds1->get<CloudManager>()) clouds->setEnabled(true);
    setEnabled(false);
    // Play follows only a completed zoom; if the tween is stopped early, startGame is not run.
    if (co_await out == Outcome::Completed) co_await startGame();
}

void PlaneCabinManager::middleAnim(float value) {
    if (auto* bar = scrollBar ? scrollBar->get<Scrollbar>() : nullptr) bar->setValueQuietly(value);
    zoomOperation(scrollBar);
}

void PlaneCabinManager::zoomOperation(GameObject* bar) {
    if (!bar) bar = scrollBar;
    auto* scroll = bar ? bar->get<Scrollbar>() : nullptr;
    if (!scroll) return;
    const float v = scroll->value;
    if (GameObject* fill = kZoomFill.in(bar))
        if (auto* image = fill->get<Image>()) image->fillAmount = v;
    // The size grows evenly with the zoom: 7.68 at 0, 25.18 at 0.5 and 42.68 at 1.
    if (Camera* cam = Camera::main(world())) cam->orthographicSize = v * kZoomRange + kCloseUpSize;
    // Applies only to a panel that has been opened. During the first zoom-out scrollStatus is
    // still false, so the panel stays where it is.
    if (ScrollDragDrop* panel = supplyPanel(); panel && panel->scrollStatus) panel->placePanel(v < kPanelHideZoom);
    if (!plane) return;
    // Nearly invisible in the close-up, at least 0.8 opaque as soon as the camera leaves it.
    float alpha = v > 0 ? std::pow(1 / v + 1, v) - 1 : 0;
    if (v >= kPanelHideZoom) alpha += 0.8f;
    if (auto* r = plane->get<SpriteRenderer>()) r->color = {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    // The plane's own tween starts only at full zoom, and the check keeps a repeated value of 1
    // from restarting it. The first value below 1 on the way back stops it and puts the plane
    // home, so the close-up never starts from a drifted position.
    if (!isTweening(*plane) && v == 1) {
        playAuthoredTween(*plane);
    } else if (isTweening(*plane) && v < 1) {
        stopTweens(*plane);
        plane->setPosition(kPlaneHome);
    }
}

Routine PlaneCabinManager::startGame() {
    playSound(kPlaneInSky);
    co_await wait(kPlaneInSkySeconds);
    // Not awaited: the zoom takes 1 s of the 1.25 s wait below, so the panel opens 0.25 s after
    // the camera has settled.
    valueTo(gameObject(), 1, 0, zoomTween());
    co_await wait(kBackInSeconds);
    playSound(kPlayStarts);
    if (scrollBar) scrollBar->setActive(true);
    // This call toggles the panel, so it must happen once; a second call would close it again.
    if (ScrollDragDrop* panel = supplyPanel()) panel->operateScrollPanel();
    if (passengers)
        for (GameObject* p : passengers->children()) {
            // The first enable runs the passenger's start, so its wish clock begins here and not
            // during the belts.
            if (auto* item = p->get<CabinPassengerItem>()) item->setEnabled(true);
            setColliderEnabled(p, true);
        }
}

void PlaneCabinManager::sucessOp() {
    stuckHint_.progress(world());
    ++score;
    // Testing for equality lets the ending start exactly once: the score passes the target a
    // single time, and a later wish still counts but returns here.
    if (score != winningScore_) return;
    ended_ = true;
    if (passengers)
        for (GameObject* p : passengers->children()) {
            if (GameObject* bubble = kBubble.in(p)) scaleTo(*bubble, {0, 0, 0}, {.duration = kBubbleEndSeconds});
            // Nobody wishes behind the end panel.
            if (auto* item = p->get<CabinPassengerItem>()) item->StopWishing();
        }
    startRoutine(WaitEndGame());
}

Routine PlaneCabinManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::PlaneCabin), {gameCompCanvas, balon, loading, soundManager});
}

}  // namespace aj
