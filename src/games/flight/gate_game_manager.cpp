/*
 * Runs the boarding gate: passengers dropped on the cart ride to their seats, then the cart stops
 * at the drawn gates, and at each one the passenger with the matching badge walks through. A
 * release goes to Board or Deliver, and both lead, once their tween has completed, to
 * CheckAllChars, which decides on departure. Leave then starts the drive to the next stop or,
 * after the last, the drive away and the ending. obj holds those still to board, canMove permits a
 * departure, atGate_ tells delivery from boarding, and a set currentObject holds the cart back.
 */
#include "games/flight/gate_game_manager.h"

#include <algorithm>

#include "interaction/end_of_game.h"
#include "interaction/id.h"
#include "interaction/opening_announcement.h"
#include "interaction/praise_burst.h"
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

// The parts the game moves, by their place in the scene (checked when it loads).
constexpr ChildRole kLookBefore{"look before the gate", 1};
// The numbers are child positions, so reordering children in the scene breaks them. Badge and
// looks are counted from the figure, body and wheels from the vehicle, the door from its gate.
constexpr ChildRole kBadge{"badge", 2};
constexpr ChildRole kBadgeDigit{"badge digit", 2, 1};
constexpr ChildRole kLookAfter{"look after the gate", 3};
constexpr ChildRole kCartBody{"cart body", 0};
constexpr ChildRole kBackWheel{"back wheel", 1};
constexpr ChildRole kFrontWheel{"front wheel", 2};
constexpr ChildRole kGateDoor{"door", 2};

// How things move, beside the chains that move them.
const TweenDef kRideToSeat{
    .speed = GateGameManager::kSeatSpeed, .ease = Ease::Linear, .ignoreTimeScale = true};
// Given as a speed, not a duration: a stop twice as far away takes twice as long to reach.
const TweenDef kDrive{
    .speed = GateGameManager::kDriveSpeed, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true};
// Loops without an end of its own; kSettle is what takes the body to its resting height when the
// cart stops.
const TweenDef kBob{.duration = GateGameManager::kBobSeconds,
                        .ease = Ease::Linear,
                        .loop = Loop::PingPong,
                        .space = Space::Local,
                        .ignoreTimeScale = true};
const TweenDef kSettle{
    .duration = GateGameManager::kBobSeconds, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true};
// Shared by the walk and the shrinking in WalkThroughGate, so both take the same time.
const TweenDef kWalkIn{.duration = GateGameManager::kWalkSeconds, .ease = Ease::Linear, .ignoreTimeScale = true};

GameObject* figureOf(const GameObject* root) { return GateGameManager::kFigure.in(root); }
TextLabel* badgeLabel(const GameObject* figure) {
    GameObject* label = GateGameManager::kBadgeLabel.in(figure);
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
    // "12" is read as 1, then 1 * 10 + 2 = 12. One character that is no digit makes the whole name
    // 0, the same result as for a figure named "0".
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

void GateGameManager::checkParts(NameCheck& n) const {
    for (const GameObject* root : characters) {
        n.role("characters", root, kFigure);
        n.roles("characters", figureOf(root), {kLookBefore, kBadge, kBadgeLabel, kBadgeDigit, kLookAfter});
    }
    n.roles("vehicle", vehicle, {kCartBody, kBackWheel, kFrontWheel});
}

void GateGameManager::playSound(int clip) {
    // soundManager is set only after the opening delay in Delay3.
    if (soundManager) soundManager->PlaySound(clip);
}

int32_t GateGameManager::currentGate() const {
    // Gives 0, which is no gate, before the first departure (pointIndex -1) and after the last
    // stop.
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
    // UpdateGame counts up before it reads, so the first departure lands on entry 0.
    pointIndex = -1;
    canMove = true;
}

void GateGameManager::SetThePoints() {
    gateNumbers.clear();
    for (int32_t g = 1; g <= kMaxGates; ++g) gateNumbers.push_back(g);
    // The last entry is never drawn: gate 8 is always the last stop.
    while (gateNumbers.size() > characters.size() && gateNumbers.size() > 1) {
        // The upper bound is exclusive. With 8 gates and 5 passengers, three are struck out, and
        // since erasing keeps the order, the cart meets the remaining gates in ascending order.
        const int r = world().random().range(0, static_cast<int>(gateNumbers.size()) - 1);
        gateNumbers.erase(gateNumbers.begin() + r);
    }
    for (size_t i = 0; i < characters.size() && i < gateNumbers.size(); ++i) {
        GameObject* figure = figureOf(characters[i]);
        const int32_t gate = gateNumbers[i];
        if (TextLabel* label = badgeLabel(figure)) label->text = std::to_string(gate);
        GameObject* picture = kBadgeDigit.in(figure);
        auto* digit = picture ? picture->get<SpriteRenderer>() : nullptr;
        // The pictures are counted from 0 and the gates from 1: gate 3 takes numbers[2].
        SpriteRenderer* source =
            static_cast<size_t>(gate) <= numbers.size() ? numbers[static_cast<size_t>(gate) - 1] : nullptr;
        if (digit && source) digit->sprite = source->sprite;
    }
}

bool GateGameManager::anyoneRidingToASeat() {
    // A passenger still on the move and not yet delivered: on its way to a seat or sliding back.
    return std::any_of(characters.begin(), characters.end(), [](const GameObject* root) {
        const GameObject* figure = figureOf(root);
        return figure && idOf(figure) != IdValue::OutOfPlay && isTweening(*figure);
    });
}

void GateGameManager::CheckAllChars() {
    // Called whenever someone may have settled: after a seat ride, a reset or a walk through the
    // gate. Calls that come too early simply return, so extra calls do no harm.
    if (!obj.empty() || !canMove) return;
    if (currentObject || anyoneRidingToASeat()) return;  // the last one to settle calls again
    Leave();
}

void GateGameManager::Leave() {
    // Cleared at once, so a second CheckAllChars cannot start another departure and skip a stop.
    canMove = false;
    atGate_ = false;
    UpdateGame();
}

void GateGameManager::UpdateGame() {
    // With five passengers, the first five departures give 0 to 4 and lead to stops; the sixth
    // gives 5 and drives away.
    ++pointIndex;
    if (static_cast<size_t>(pointIndex) < gateNumbers.size()) {
        startRoutine(WaitAndStartGame());
        return;
    }
    startRoutine(DriveAway());
}

Routine GateGameManager::DriveAway() {
    StartVehicleAnimation();
    const TweenHandle drive = BringTheVehicle(vehicle, finalPos ? finalPos->position() : Vec3{});
    if (co_await drive == Outcome::Completed) EndGame();
}

Routine GateGameManager::WaitAndStartGame() {
    // Set before the wait already, since StartVehicleAnimation sets it only when the drive begins;
    // otherwise a passenger could be picked up in between.
    disableInput = true;
    co_await wait(kDepartSeconds);
    charin = pointIndex;
    // The passengers have to be pickable again at the gate. Delivered ones get their collider back
    // too, but their OutOfPlay id makes the pick-up ignore them.
    for (GameObject* root : characters) {
        GameObject* figure = figureOf(root);
        if (auto* box = figure ? figure->get<BoxCollider2D>() : nullptr) box->setEnabled(true);
        setActive(kBadge.in(figure), true);
    }
    const int32_t gate = currentGate();
    // Unlike numbers, points is indexed by the gate number itself: gate 3 stops at points[3], and
    // points[0] is never a stop.
    GameObject* stop = static_cast<size_t>(gate) < points.size() ? points[static_cast<size_t>(gate)] : nullptr;
    if (!stop) log().error("Gate Scene: no stop for gate " + std::to_string(gate));
    const TweenHandle drive = BringTheVehicle(vehicle, stop ? stop->position() : Vec3{});
    StartVehicleAnimation();
    // Input comes back only in StopVehicleAnimation, so only after a drive that ran to its end.
    if (co_await drive == Outcome::Completed) StopVehicleAnimation();
}

TweenHandle GateGameManager::BringTheVehicle(GameObject* character, Vec3 pos) {
    if (!character) return {};
    // Only x changes. It is applied as a local coordinate, so it matches the stop as long as the
    // vehicle's parent adds no offset or scale.
    return moveAxisTo(*character, Axis::X, pos.x, kDrive);
}

void GateGameManager::StartVehicleAnimation() {
    if (!vehicle) return;
    enableAnimator(kBackWheel.in(vehicle), true);
    enableAnimator(kFrontWheel.in(vehicle), true);
    if (GameObject* body = kCartBody.in(vehicle)) moveAxisTo(*body, Axis::Y, kBobHeight, kBob);
    disableInput = true;
}

void GateGameManager::StopVehicleAnimation() {
    if (!vehicle) return;
    enableAnimator(kBackWheel.in(vehicle), false);
    enableAnimator(kFrontWheel.in(vehicle), false);
    if (GameObject* body = kCartBody.in(vehicle)) moveAxisTo(*body, Axis::Y, 0, kSettle);
    disableInput = false;
    // Stays false until Deliver sets it: a wrong passenger sliding back also calls CheckAllChars,
    // and must not send the cart off with obj empty.
    canMove = false;
    atGate_ = true;
}

void GateGameManager::Check(Animator* anim) {
    GameObject* figure = currentObject;
    if (figure) {
        // The order goes on the figure's parent, which carries the sorting group, so the passenger
        // is now drawn at the behind-the-gate order.
        setGroupOrder(figure->parent(), kBehindGateOrder);
        setActive(kLookBefore.in(figure), false);
        setActive(kLookAfter.in(figure), true);
    }
    // Cleared before the departure test, which waits while anyone is held.
    currentObject = nullptr;
    CheckAllChars();
    if (anim) anim->setTrigger("s");
}

void GateGameManager::EndGame() { startRoutine(WaitEndGame()); }

Routine GateGameManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::BoardingGate), {gameCompCanvas, balon, loading, soundManager},
                        &disableInput);
}

void GateGameManager::ResetCurrentObjectProperties(GameObject* o) {
    // The base class resets first; then the held order is undone and the departure test repeated,
    // as this passenger may be the one the cart was waiting for.
    InputChecker::ResetCurrentObjectProperties(o);
    if (!o) return;
    setGroupOrder(o->parent(), figureNumber(o));
    CheckAllChars();
}

void GateGameManager::PickedUpSuccesfull() {
    if (currentObject) setGroupOrder(currentObject->parent(), kHeldGroupOrder);
}

void GateGameManager::OnPickUpHitGameObjectDetection(GameObject* hit) {
    if (idOf(hit) != IdValue::Pickable) return;
    // Asked before the pick-up, while the tween that was moving the passenger can still be seen.
    const bool ridingToSeat = isTweening(*hit);
    PickUpGameObject(hit);
    if (!ridingToSeat) return;
    // Caught on its way to the seat: the seat is where it slides back to.
    stopTweens(*hit);
    const int k = figureNumber(hit);
    if (static_cast<size_t>(k) >= slots.size() || !slots[static_cast<size_t>(k)]) return;
    // currentObjectStartPos is local, the seat's position is not. Placing the figure on the seat
    // for a moment lets localPosition() convert it: with an unscaled parent at x 2 and the seat at
    // 5, it reads 3. Then the figure goes back under the finger.
    const Vec3 here = hit->position();
    hit->setPosition(slots[static_cast<size_t>(k)]->position());
    currentObjectStartPos = hit->localPosition();
    hit->setPosition(here);
}

HintCue GateGameManager::stuckHintCue() {
    if (!atGate_) {
        GameObject* cart = world().find("Vehicle Sprite");  // the boarding drop's target
        // Also the case during a drive, when both atGate_ and canMove are false: no hint then.
        if (!canMove || !cart) return {};
        for (GameObject* root : obj)
            if (GameObject* figure = figureOf(root); offeredToTake(figure) && !isTweening(*figure))
                return {figure, colliderCentre(*cart)};
        return {};
    }
    const std::string here = std::to_string(currentGate());
    GameObject* gate = nullptr;
    if (GameObject* gates = world().find("Gates"))
        for (GameObject* g : gates->children())
            if (const GameObject* number = kGateNumber.in(g); number && number->name() == here) gate = g;
    for (GameObject* root : characters) {
        GameObject* figure = figureOf(root);
        const TextLabel* label = badgeLabel(figure);
        if (gate && label && label->text == here && idOf(figure) == IdValue::Pickable && offeredToTake(figure))
            return {figure, colliderCentre(*gate)};
    }
    return {};
}

void GateGameManager::OnReleaseHitGameObjectDetection(GameObject* hit) {
    GameObject* figure = currentObject;
    if (!figure) return;
    GameObject* root = figure->parent();
    // Anything that is no drop target sends the passenger back without a sound; only a wrong gate
    // plays one.
    if (idOf(hit) != IdValue::DropTarget) {
        ReleaseCurrentObject();
        return;
    }
    if (hit->name() == "Vehicle Sprite") {
        Board(figure, root);
        return;
    }
    if (hit->name() == "rest") {
        // Back among those still to board, so the cart waits for this passenger again. The search
        // keeps a passenger who never boarded from being listed twice.
        if (root && std::find(obj.begin(), obj.end(), root) == obj.end()) obj.push_back(root);
        InputChecker::ResetCurrentObjectProperties(figure);
        currentObject = nullptr;
        return;
    }
    // A gate: only the one the cart stands at, and only for the passenger whose badge shows it.
    const GameObject* number = kGateNumber.in(hit);
    const TextLabel* label = badgeLabel(figure);
    const std::string here = std::to_string(currentGate());
    if (!atGate_ || !number || number->name() != here || !label || label->text != here) {
        ReleaseCurrentObject();
        // The upper bound is exclusive, so this picks one of two neighbouring clips; Deliver does
        // the same with the right ones.
        playSound(kFirstWrongSound + world().random().range(0, 2));
        return;
    }
    Deliver(figure, root, hit);
}

void GateGameManager::Board(GameObject* figure, GameObject* root) {
    // Off the list before the ride ends; until then anyoneRidingToASeat is what holds the cart.
    std::erase(obj, root);
    const int k = figureNumber(figure);
    setGroupOrder(root, k);
    GameObject* seat = static_cast<size_t>(k) < slots.size() ? slots[static_cast<size_t>(k)] : nullptr;
    if (!seat) {
        log().error("Gate Scene: no seat " + std::to_string(k));
        ReleaseCurrentObject();
        return;
    }
    showPraise(world(), seat->position());
    startRoutine(RideToSeat(*figure, *seat));
    // Names the base class to pass over this class's override, which would also run the departure
    // test.
    InputChecker::ResetCurrentObjectProperties(figure);
    if (root) root->setParent(seat, true);
    // Must be cleared here, or the departure test at the end of the ride would still find a
    // passenger held.
    currentObject = nullptr;
}

// A seated passenger's arrival may be what lets the cart leave.
Routine GateGameManager::RideToSeat(GameObject& figure, const GameObject& seat) {
    const TweenHandle ride = moveTo(figure, seat.position(), kRideToSeat);
    if (co_await ride == Outcome::Completed) CheckAllChars();
}

Routine GateGameManager::WalkThroughGate(GameObject& figure, const GameObject& gate) {
    GameObject* door = kGateDoor.in(&gate);
    auto* anim = door ? door->get<Animator>() : nullptr;
    if (anim) anim->setEnabled(true);
    setActive(kBadge.in(&figure), false);
    const GameObject* behind = kGateWalkTo.in(&gate);
    const TweenHandle walk = moveTo(figure, behind ? behind->position() : gate.position(), kWalkIn);
    scaleTo(figure, {kWalkScale, kWalkScale, kWalkScale}, kWalkIn);
    // The animator is needed after the wait, so it crosses it in a Held; Check accepts a null one,
    // for a gate without a door animator.
    const Held<Animator> doors = anim;
    if (co_await walk == Outcome::Completed) Check(doors);
}

void GateGameManager::Deliver(GameObject* figure, GameObject* root, GameObject* gate) {
    std::erase(obj, root);
    showPraise(world(), gate->position());
    startRoutine(WalkThroughGate(*figure, *gate));
    // Taken off the seat, so the passenger does not travel on with the cart.
    if (root) root->setParent(nullptr, true);
    // Keeps the passenger from being picked up or hinted at again, and from counting as a rider in
    // anyoneRidingToASeat should the shrinking outlast the walk.
    if (auto* id = figure->get<ID>()) id->id = IdValue::OutOfPlay;
    // Permits the departure, which still waits for Check to clear currentObject after the walk.
    canMove = true;
    playSound(kFirstRightSound + world().random().range(0, 2));
    // currentObject stays set until Check: no other pick-up during the walk.
}

}  // namespace aj
