/*
 * Runs the boarding-gate game as a loop of drops and timed drives. A release on the cart or at the
 * right gate starts a tween that calls back by method name; those callbacks and each snap-back run
 * the departure test that sends the cart on. Control then passes through the next stop's index, a
 * short wait and the drive, until arrival opens input again; past the last gate the drive leads to
 * the ending. The shared state is obj (who still waits), currentObject (who is held or walking
 * into a gate), canMove and atGate_.
 */
#include "games/flight/gate_game_manager.h"

#include <algorithm>

#include "interaction/end_of_game.h"
#include "interaction/id.h"
#include "interaction/opening_announcement.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"

namespace aj {

namespace {

// Parts of a passenger by child position.
GameObject* lookBefore(const GameObject* figure) { return figure ? figure->child(1) : nullptr; }
GameObject* badgeOf(const GameObject* figure) { return figure ? figure->child(2) : nullptr; }
GameObject* lookAfter(const GameObject* figure) { return figure ? figure->child(3) : nullptr; }
GameObject* figureOf(const GameObject* root) { return root ? root->child(0) : nullptr; }
TextLabel* badgeLabel(const GameObject* figure) {
    GameObject* badge = badgeOf(figure);
    GameObject* label = badge ? badge->child(0) : nullptr;
    return label ? label->get<TextLabel>() : nullptr;
}

void setGroupOrder(GameObject* root, int order) {
    if (auto* group = root ? root->get<SortingGroup>() : nullptr) group->sortingOrder = order;
}

void setActive(GameObject* o, bool active) {
    if (o) o->setActive(active);
}

/// The figure's name as a number: its seat and its resting order (0 for a name that is none).
int figureNumber(const GameObject* figure) {
    // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. One other character,
    // as in "4b", makes the whole name 0, and so does an empty name. The figure itself must not be
    // null.
    int k = 0;
    for (char c : figure->name()) {
        if (c < '0' || c > '9') return 0;
        k = k * 10 + (c - '0');
    }
    return k;
}

void enableAnimator(GameObject* o, bool on) {
    if (auto* a = o ? o->get<Animator>() : nullptr) a->setEnabled(on);
}

}  // namespace

void GateGameManager::awake() { startRoutine(Delay3()); }

void GateGameManager::playSound(int clip) {
    if (soundManager) soundManager->PlaySound(clip);
}

// Also 0 during the final drive, when pointIndex has moved one past the last gate.
int32_t GateGameManager::currentGate() const {
    return pointIndex >= 0 && static_cast<size_t>(pointIndex) < gateNumbers.size()
               ? gateNumbers[static_cast<size_t>(pointIndex)]
               : 0;
}

Routine GateGameManager::Delay3() {
    co_await wait(kOpeningDelaySeconds);
    soundManager = gameObject().get<SoundManager>();
    announceOpening(soundManager, mik, 0);
    if (!points.empty())
        pointsToGo = {points.front() ? points.front()->position() : Vec3{},
                      points.back() ? points.back()->position() : Vec3{}};
    SetThePoints();
    pointIndex = -1;
    // Set last: until then CheckAllChars returns early, so the cart cannot leave before the gates
    // are chosen and pointIndex is reset.
    canMove = true;
}

void GateGameManager::SetThePoints() {
    gateNumbers.clear();
    for (int32_t g = 1; g <= kMaxGates; ++g) gateNumbers.push_back(g);
    // The last entry is never drawn: gate 8 is always the last stop.
    while (gateNumbers.size() > characters.size() && gateNumbers.size() > 1) {
        // Erasing keeps the rest ascending, so entry i serves both as passenger i's badge and as
        // stop i. With six passengers, drawing index 2 removes gate 3, then index 4 removes gate
        // 6, which leaves 1, 2, 4, 5, 7, 8.
        const int r = world().random().range(0, static_cast<int>(gateNumbers.size()) - 1);
        gateNumbers.erase(gateNumbers.begin() + r);
    }
    for (size_t i = 0; i < characters.size() && i < gateNumbers.size(); ++i) {
        GameObject* figure = figureOf(characters[i]);
        const int32_t gate = gateNumbers[i];
        if (TextLabel* label = badgeLabel(figure)) label->text = std::to_string(gate);
        GameObject* badge = badgeOf(figure);
        GameObject* picture = badge ? badge->child(1) : nullptr;
        auto* digit = picture ? picture->get<SpriteRenderer>() : nullptr;
        // The digit pictures start at gate 1, hence the - 1; the stops in points are indexed by
        // the gate number itself.
        SpriteRenderer* source =
            static_cast<size_t>(gate) <= numbers.size() ? numbers[static_cast<size_t>(gate) - 1] : nullptr;
        if (digit && source) digit->sprite = source->sprite;
    }
}

bool GateGameManager::anyoneRidingToASeat() {
    // A passenger still on the move and not yet delivered: on its way to a seat or sliding back.
    return std::any_of(characters.begin(), characters.end(), [](const GameObject* root) {
        // Deliver sets the ID to -1, so a passenger walking into its gate is not counted here;
        // during that walk currentObject holds the cart back instead.
        const GameObject* figure = figureOf(root);
        return figure && idOf(figure) != -1 && isTweening(*figure);
    });
}

// Called whenever something settles: a passenger reaching its seat, a snap-back or a finished
// delivery. Calls that come too early simply return, and Leave clears canMove, so several calls in
// a row cause one departure.
void GateGameManager::CheckAllChars() {
    if (!obj.empty() || !canMove) return;
    if (currentObject || anyoneRidingToASeat()) return;  // the last one to settle calls again
    Leave();
}

void GateGameManager::Leave() {
    canMove = false;
    atGate_ = false;
    UpdateGame();
}

void GateGameManager::UpdateGame() {
    // The first departure moves the index from -1 to 0. With six gates the seventh departure makes
    // it 6, which is past the end and starts the final drive.
    ++pointIndex;
    if (static_cast<size_t>(pointIndex) < gateNumbers.size()) {
        startRoutine(WaitAndStartGame());
        return;
    }
    StartVehicleAnimation();
    BringTheVehicle(vehicle, finalPos ? finalPos->position() : Vec3{}, "EndGame");
}

Routine GateGameManager::WaitAndStartGame() {
    // Input stays closed through the wait and the whole drive; StopVehicleAnimation opens it again
    // on arrival.
    disableInput = true;
    co_await wait(kDepartSeconds);
    charin = pointIndex;
    for (GameObject* root : characters) {
        GameObject* figure = figureOf(root);
        // This enables the colliders of delivered passengers too; their ID of -1 still keeps them
        // from being picked up.
        if (auto* box = figure ? figure->get<BoxCollider2D>() : nullptr) box->setEnabled(true);
        setActive(badgeOf(figure), true);
    }
    const int32_t gate = currentGate();
    GameObject* stop = static_cast<size_t>(gate) < points.size() ? points[static_cast<size_t>(gate)] : nullptr;
    if (!stop) log().error("Gate Scene: no stop for gate " + std::to_string(gate));
    BringTheVehicle(vehicle, stop ? stop->position() : Vec3{}, "StopVehicleAnimation");
    StartVehicleAnimation();
}

// The duration follows from the distance: 25 units at speed 10 take 2.5 s. `onComplete` is a
// method name, so it has to match the one given in describe. With a null `character` nothing moves
// and no callback comes.
void GateGameManager::BringTheVehicle(GameObject* character, Vec3 pos, const std::string& onComplete) {
    if (!character) return;
    moveAxisTo(*character, Axis::X, pos.x,
               {.speed = kDriveSpeed,
                .ease = Ease::Linear,
                .space = Space::Local,
                .ignoreTimeScale = true,
                .onComplete = {&gameObject(), onComplete}});
}

void GateGameManager::StartVehicleAnimation() {
    if (!vehicle) return;
    enableAnimator(vehicle->child(1), true);
    enableAnimator(vehicle->child(2), true);
    if (GameObject* body = vehicle->child(0))
        moveAxisTo(*body, Axis::Y, kBobHeight,
                   {.duration = kBobSeconds,
                    .ease = Ease::Linear,
                    .loop = Loop::PingPong,
                    .space = Space::Local,
                    .ignoreTimeScale = true});
    disableInput = true;
}

void GateGameManager::StopVehicleAnimation() {
    if (!vehicle) return;
    enableAnimator(vehicle->child(1), false);
    enableAnimator(vehicle->child(2), false);
    if (GameObject* body = vehicle->child(0))
        moveAxisTo(*body, Axis::Y, 0,
                   {.duration = kBobSeconds, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true});
    disableInput = false;
    // Holds the cart at the stop although obj is empty: a wrong passenger's snap-back also runs
    // CheckAllChars, and only Deliver sets this flag again.
    canMove = false;
    atGate_ = true;
}

void GateGameManager::Check(Animator* anim) {
    GameObject* figure = currentObject;
    if (figure) {
        setGroupOrder(figure->parent(), kBehindGateOrder);
        setActive(lookBefore(figure), false);
        setActive(lookAfter(figure), true);
    }
    // Cleared before the departure test, which waits while anyone is held.
    currentObject = nullptr;
    CheckAllChars();
    if (anim) anim->setTrigger("s");
}

void GateGameManager::EndGame() { startRoutine(WaitEndGame()); }

// Not a coroutine itself: it contains no co_await and just hands on the routine of the shared
// ending.
Routine GateGameManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::BoardingGate), {gameCompCanvas, balon, loading, soundManager},
                        &disableInput);
}

// The base class does its reset first, then the figure gets back the order named by its number,
// and last comes the departure test, since this snap-back may have been what the cart was waiting
// for.
void GateGameManager::ResetCurrentObjectProperties(GameObject* o) {
    InputChecker::ResetCurrentObjectProperties(o);
    if (!o) return;
    setGroupOrder(o->parent(), figureNumber(o));
    CheckAllChars();
}

void GateGameManager::PickedUpSuccesfull() {
    if (currentObject) setGroupOrder(currentObject->parent(), kHeldGroupOrder);
}

void GateGameManager::OnPickUpHitGameObjectDetection(GameObject* hit) {
    if (idOf(hit) != 1) return;
    // Has to be read before stopTweens below, after which the figure no longer counts as moving.
    const bool ridingToSeat = isTweening(*hit);
    PickUpGameObject(hit);
    if (!ridingToSeat) return;
    // Caught on its way to the seat: the seat is where it slides back to.
    stopTweens(*hit);
    const int k = figureNumber(hit);
    if (static_cast<size_t>(k) >= slots.size() || !slots[static_cast<size_t>(k)]) return;
    // The start position is local to the figure's parent, while the seat is known in world space.
    // Placing the figure on the seat for a moment converts one into the other: with an unscaled,
    // unrotated parent at x 5 and a seat at x 8, the local x becomes 3. The figure is then put
    // back under the finger.
    const Vec3 here = hit->position();
    hit->setPosition(slots[static_cast<size_t>(k)]->position());
    currentObjectStartPos = hit->localPosition();
    hit->setPosition(here);
}

void GateGameManager::OnReleaseHitGameObjectDetection(GameObject* hit) {
    GameObject* figure = currentObject;
    if (!figure) return;
    GameObject* root = figure->parent();
    // ID 2 marks the places that accept a drop; a release over anything else sends the passenger
    // back.
    if (idOf(hit) != 2) {
        ReleaseCurrentObject();
        return;
    }
    if (hit->name() == "Vehicle Sprite") {
        Board(figure, root);
        return;
    }
    if (hit->name() == "rest") {
        // A passenger taken off the cart waits again, which keeps the cart from leaving. The
        // search avoids a second entry for one who never boarded.
        if (root && std::find(obj.begin(), obj.end(), root) == obj.end()) obj.push_back(root);
        InputChecker::ResetCurrentObjectProperties(figure);
        currentObject = nullptr;
        return;
    }
    // A gate: only the one the cart stands at, and only for the passenger whose badge shows it.
    const GameObject* number = hit->child(0);
    // Three numbers must agree: the gate's name, the cart's stop and the badge. With the cart at
    // gate 5, badge "7" is refused at gate 7 as well as at gate 5.
    const TextLabel* label = badgeLabel(figure);
    const std::string here = std::to_string(currentGate());
    if (!atGate_ || !number || number->name() != here || !label || label->text != here) {
        ReleaseCurrentObject();
        // The upper bound is excluded, so this adds 0 or 1 and plays clip 1 or 2.
        playSound(kFirstWrongSound + world().random().range(0, 2));
        return;
    }
    Deliver(figure, root, hit);
}

void GateGameManager::Board(GameObject* figure, GameObject* root) {
    // Removes nothing if the passenger was caught during an earlier ride and is no longer in the
    // list.
    std::erase(obj, root);
    const int k = figureNumber(figure);
    setGroupOrder(root, k);
    GameObject* seat = static_cast<size_t>(k) < slots.size() ? slots[static_cast<size_t>(k)] : nullptr;
    if (!seat) {
        log().error("Gate Scene: no seat " + std::to_string(k));
        ReleaseCurrentObject();
        return;
    }
    moveTo(*figure, seat->position(),
           {.speed = kSeatSpeed,
            .ease = Ease::Linear,
            .ignoreTimeScale = true,
            .onComplete = {&gameObject(), "CheckAllChars"}});
    // The base version is named explicitly to skip the override's departure test; here the seat
    // tween runs that test when the ride ends.
    InputChecker::ResetCurrentObjectProperties(figure);
    if (root) root->setParent(seat, true);
    // Frees the finger at once, so the next passenger can be picked up while this one is still
    // riding.
    currentObject = nullptr;
}

void GateGameManager::Deliver(GameObject* figure, GameObject* root, GameObject* gate) {
    std::erase(obj, root);
    GameObject* door = gate->child(2);
    auto* anim = door ? door->get<Animator>() : nullptr;
    // The door's animator is switched on now, but its closing trigger comes later: the walk's
    // callback passes it to Check, which accepts null for a gate without one.
    if (anim) anim->setEnabled(true);
    setActive(badgeOf(figure), false);
    const Vec3 to = gate->child(1) ? gate->child(1)->position() : gate->position();
    moveTo(*figure, to,
           {.duration = kWalkSeconds,
            .ease = Ease::Linear,
            .ignoreTimeScale = true,
            .onComplete = {&gameObject(), "Check", anim}});
    scaleTo(*figure, {kWalkScale, kWalkScale, kWalkScale},
            {.duration = kWalkSeconds, .ease = Ease::Linear, .ignoreTimeScale = true});
    // Takes the passenger off its seat, so the cart drives on without it.
    if (root) root->setParent(nullptr, true);
    if (auto* id = figure->get<ID>()) id->id = -1;
    // Allows the departure, but the cart still waits: currentObject blocks CheckAllChars until
    // Check clears it at the end of the walk.
    canMove = true;
    playSound(kFirstRightSound + world().random().range(0, 2));
    // currentObject stays set until Check: no other pick-up during the walk.
}

}  // namespace aj
