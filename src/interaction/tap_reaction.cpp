/*
 * Plays a short motion and sound when a press lands on a thing the game does not want. lateUpdate
 * filters the press, from cheap checks to costly ones, then picks a reaction and starts the Play
 * routine. The picture helpers work out what is drawn under the point, which settles which of
 * several overlapping reactors answers. Play saves the part's rest state, moves it frame by frame
 * and restores it. Since reacting_ keeps a second reaction from starting meanwhile, the saved
 * state is never taken in the middle of a motion.
 */
#include "interaction/tap_reaction.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "interaction/input_checker.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "shell/audio/setting_switch.h"

namespace aj {

namespace {

constexpr float kPi = 3.14159265358979f;
/// A picture fainter than this is not there for a finger (the cabin's plane before the zoom).
constexpr float kVisibleAlpha = 0.05f;

// The third number is read by motion, so sizes differ widely within a table: 0.22 is a height for
// Hop, 0.07 a share of the scale for Squash and 6 an angle in degrees for Wobble.
const Reaction kPerson[] = {{ReactionMotion::Hop, 0.4f, 0.22f, "fx_boing"},
                            {ReactionMotion::Squash, 0.35f, 0.07f, "fx_giggle"},
                            {ReactionMotion::Wobble, 0.6f, 6, "fx_giggle"}};
const Reaction kAnimal[] = {{ReactionMotion::Hop, 0.35f, 0.2f, "fx_squeak"},
                            {ReactionMotion::Squash, 0.3f, 0.1f, "fx_squeak"}};
const Reaction kPlant[] = {{ReactionMotion::Wobble, 0.6f, 5, "fx_rustle"},
                           {ReactionMotion::Squash, 0.4f, 0.06f, "fx_rustle"}};
const Reaction kPlane[] = {{ReactionMotion::Wobble, 0.6f, 4, "fx_whoosh"},
                           {ReactionMotion::Hop, 0.45f, 0.12f, "fx_whoosh"}};
// A screen only flickers: a reading laid over it (the scale's number) must stay where it is,
// and a dark screen dimmed would not show it.
const Reaction kScreen[] = {{ReactionMotion::Flicker, 0.4f, 0.35f, "fx_beep"},
                            {ReactionMotion::Flicker, 0.6f, 0.2f, "fx_beep"}};
const Reaction kMachine[] = {{ReactionMotion::Squash, 0.35f, 0.06f, "fx_whirr"},
                             {ReactionMotion::Blink, 0.4f, 0.3f, "fx_beep"}};
const Reaction kThing[] = {{ReactionMotion::Squash, 0.35f, 0.08f, "fx_plop"},
                           {ReactionMotion::Hop, 0.35f, 0.1f, "fx_boing"}};

/// The outermost enabled sorting group above (or on) `o`, which decides where its pictures sort.
const SortingGroup* outermostGroup(const GameObject& o) {
    // The walk goes on up to the root and overwrites found each time, so the last enabled group
    // met, the outermost, wins. A disabled group is passed over.
    const SortingGroup* found = nullptr;
    for (const GameObject* at = &o; at; at = at->parent())
        if (const auto* g = at->get<SortingGroup>(); g && g->enabled()) found = g;
    return found;
}

struct Bounds {
    float left, right, bottom, top;
};

/// Where a visible picture is drawn (unturned), if it is.
std::optional<Bounds> pictureBounds(const GameObject& o, const SpriteRenderer& r, const SpriteCatalog& catalog) {
    if (!o.activeInHierarchy() || !r.enabled() || r.sprite.empty() || r.color.a < kVisibleAlpha) return std::nullopt;
    const Vec2 size = r.worldSize(catalog);
    const Vec3 scale = o.lossyScale();
    const Vec2 centre = o.position().xy();
    // Mirrored things have a negative scale; the absolute value keeps left below right, which
    // pictureCovers relies on.
    const float hw = std::fabs(size.x * scale.x) / 2, hh = std::fabs(size.y * scale.y) / 2;
    return Bounds{centre.x - hw, centre.x + hw, centre.y - hh, centre.y + hh};
}

bool pictureCovers(const GameObject& o, const SpriteRenderer& r, const SpriteCatalog& catalog, Vec2 point) {
    const std::optional<Bounds> b = pictureBounds(o, r, catalog);
    return b && point.x >= b->left && point.x <= b->right && point.y >= b->bottom && point.y <= b->top;
}

/// The middle of the bottom edge of everything `o` draws: what a thing stands on.
std::optional<Vec2> footOf(const GameObject& o, const SpriteCatalog& catalog) {
    // Stays empty until the first visible picture, so a thing that draws nothing gives no foot
    // instead of a false one at the origin. Pictures spanning x 0 to 2 and 1 to 5, with bottoms at
    // -1 and 0, give the foot (2.5, -1).
    std::optional<Bounds> all;
    const auto add = [&](const auto& self, const GameObject& at) -> void {
        if (const auto* r = at.get<SpriteRenderer>())
            if (const std::optional<Bounds> b = pictureBounds(at, *r, catalog))
                all = all ? Bounds{std::min(all->left, b->left), std::max(all->right, b->right),
                                   std::min(all->bottom, b->bottom), std::max(all->top, b->top)}
                          : *b;
        for (const GameObject* child : at.children()) self(self, *child);
    };
    add(add, o);
    if (!all) return std::nullopt;
    return Vec2{(all->left + all->right) / 2, all->bottom};
}

void frontMostPictureAt(const GameObject& o, const SpriteCatalog& catalog, Vec2 point, bool& found,
                        std::pair<int, int>& key) {
    if (!o.activeInHierarchy()) return;
    if (const auto* r = o.get<SpriteRenderer>(); r && pictureCovers(o, *r, catalog, point)) {
        const SortingGroup* g = outermostGroup(o);
        // Pictures inside a group all take the group's key, as they sort together against the rest
        // of the scene. Pairs compare layer first, then order, so (1, 0) lies in front of (0, 99).
        const std::pair<int, int> k = g ? std::pair{g->sortingLayer.index(), g->sortingOrder}
                                        : std::pair{r->sortingLayer.index(), r->sortingOrder};
        // found is needed beside key: a first picture with a negative order would otherwise lose
        // to the starting key of (0, 0).
        if (!found || k > key) key = k;
        found = true;
    }
    for (const GameObject* child : o.children()) frontMostPictureAt(*child, catalog, point, found, key);
}

}  // namespace

std::span<const Reaction> reactionsOf(ReactionKind kind) {
    switch (kind) {
        case ReactionKind::Person: return kPerson;
        case ReactionKind::Animal: return kAnimal;
        case ReactionKind::Plant: return kPlant;
        case ReactionKind::Plane: return kPlane;
        case ReactionKind::Screen: return kScreen;
        case ReactionKind::Machine: return kMachine;
        case ReactionKind::Thing: return kThing;
    }
    return kThing;
}

void TapReaction::awake() {
    // Its own voice: the scene's one effect source would cut the game's speech off.
    voice_ = &gameObject().add<AudioSource>();
}

bool TapReaction::drawnAt(Vec2 point, std::pair<int, int>& key) const {
    bool found = false;
    frontMostPictureAt(gameObject(), world().system<SpriteCatalog>(), point, found, key);
    return found;
}

// Only objects with an enabled TapReaction compete here; a picture without one does not block the
// press, even when drawn in front.
bool TapReaction::frontMostAt(Vec2 point) const {
    std::pair<int, int> mine;
    if (!drawnAt(point, mine)) return false;
    bool front = true;
    bool seenSelf = false;
    world().forEachObject([&](GameObject& o) {
        if (&o == &gameObject()) {
            seenSelf = true;
            return;
        }
        const auto* other = o.get<TapReaction>();
        std::pair<int, int> theirs;
        if (!other || !other->enabled() || !other->drawnAt(point, theirs)) return;
        // At an equal key the later object draws on top.
        if (theirs > mine || (theirs == mine && seenSelf)) front = false;
    });
    return front;
}

// The input bases are gathered once, so one added to the scene later is not asked by gameHolds.
void TapReaction::start() {
    world().forEachObject([this](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* checker = c->as<InputChecker>()) checkers_.emplace_back(checker);
    });
}

bool TapReaction::gameHolds() const {
    for (const Held<InputChecker>& c : checkers_)
        if (c && (c->currentObject || c->tapCarry().holding())) return true;
    return false;
}

void TapReaction::lateUpdate() {
    const bool heldBefore = gameHeld_;
    // Updated before any return, every frame, so that heldBefore is right on the next one. The
    // older value matters when a press makes the game let go in the same frame: gameHolds is
    // already false, yet the press was the game's.
    gameHeld_ = gameHolds();
    if (!world().pointer().downThisFrame() || reacting_ || heldBefore || gameHeld_) return;
    // Counted from the start of the last reaction, so one lasting 0.6 seconds leaves 0.4 of rest.
    // The first press passes because lastStart_ begins far in the past.
    if (world().time().time - lastStart_ < kRestSeconds) return;
    if (const EventSystem* ui = EventSystem::current(world()); ui && ui->isPointerOverGameObject()) return;
    const Vec2 at = pointerWorldPosition(world());
    if (!overlapPointAll(world(), at).empty()) return;  // the game's press
    if (!frontMostAt(at)) return;
    std::vector<Reaction> choices;
    for (const Reaction& r : reactionsOf(kind))
        if (!grounded || (r.motion != ReactionMotion::Hop && r.motion != ReactionMotion::Wobble)) choices.push_back(r);
    // Reached when grounded rules out the whole table, as for Plane, which has only Wobble and
    // Hop. The squash then borrows the kind's first clip, fx_whoosh.
    if (choices.empty()) choices.push_back({ReactionMotion::Squash, 0.35f, 0.06f, reactionsOf(kind).front().clip});
    // The count steps through the choices in order: with three of them and played_ at 4, index 1
    // is next.
    startRoutine(Play(choices[static_cast<size_t>(played_) % choices.size()]));
}

Routine TapReaction::Play(Reaction r) {
    // Held rather than a plain pointer, since the part may be destroyed while the routine waits
    // between frames.
    const Held<GameObject> moved = part ? part.get() : &gameObject();
    auto* picture = moved->get<SpriteRenderer>();
    const Vec3 position = moved->localPosition(), turn = moved->localEulerAngles(), scale = moved->localScale();
    const Color tint = picture ? picture->color : kWhite;
    // Squashes and wobbles turn about what the thing stands on, so a plant sways from its pot and
    // nothing lifts off the floor or the frame's edge.
    const Vec2 pivot = moved->position().xy();
    // The arm runs from the foot to the pivot in world units. With nothing drawn it is zero, and
    // the motions turn about the pivot itself.
    const Vec2 arm = pivot - footOf(*moved, world().system<SpriteCatalog>()).value_or(pivot);
    const Vec3 parentScale = moved->parent() ? moved->parent()->lossyScale() : Vec3{1, 1, 1};
    const auto shifted = [&](Vec2 by) {
        // The shift is in world units but the local position is written, hence the division by the
        // parent's scale: under a parent scaled by 2, a shift of 0.1 adds 0.05.
        return Vec3{position.x + by.x / parentScale.x, position.y + by.y / parentScale.y, position.z};
    };
    ++played_;
    reacting_ = true;
    lastStart_ = world().time().time;
    if (voice_ && readSwitch(world(), "Sound")) {
        voice_->clip = {r.clip};
        voice_->play();
    }
    for (float t = 0; t < r.seconds; t += world().time().deltaTime) {
        const float u = t / r.seconds;
        switch (r.motion) {
            case ReactionMotion::Hop:
                // The curve 4u(1 - u) is 0 at both ends and 1 halfway, so a hop of 0.22 peaks at
                // 0.22 after half its time.
                moved->setLocalPosition({position.x, position.y + r.amount * 4 * u * (1 - u), position.z});
                break;
            case ReactionMotion::Wobble: {
                // Two full swings, with (1 - u) letting them die away. For 6 degrees the first
                // peak, at u = 1/8, is 5.25 degrees.
                const float degrees = r.amount * std::sin(4 * kPi * u) * (1 - u);
                const float c = std::cos(degrees * kPi / 180), sn = std::sin(degrees * kPi / 180);
                moved->setLocalEulerAngles({turn.x, turn.y, turn.z + degrees});
                // Turning the object alone would swing its foot. Moving the pivot by the turned
                // arm minus the arm cancels that.
                moved->setLocalPosition(shifted({arm.x * c - arm.y * sn - arm.x, arm.x * sn + arm.y * c - arm.y}));
                break;
            }
            case ReactionMotion::Squash: {
                const float s = r.amount * std::sin(kPi * u);
                moved->setLocalScale({scale.x * (1 + s), scale.y * (1 - s), scale.z});
                // With an arm 1 unit high and s = 0.07, the foot would rise by 0.07 as the height
                // shrinks, so the pivot goes down by the same amount.
                moved->setLocalPosition(shifted({arm.x * s, -arm.y * s}));
                break;
            }
            case ReactionMotion::Blink:
            case ReactionMotion::Flicker:
                if (picture) {
                    // The absolute sine gives two dips, at u = 0.25 and 0.75. An amount of 0.35
                    // takes the factor down to 0.65 there.
                    const float f = 1 - r.amount * std::fabs(std::sin(2 * kPi * u));
                    picture->color = r.motion == ReactionMotion::Blink
                                         ? Color{tint.r * f, tint.g * f, tint.b * f, tint.a}
                                         : Color{tint.r, tint.g, tint.b, tint.a * f};
                }
                break;
        }
        co_await nextFrame();
        // Checked straight after the wait, before the next pass writes to the part or to picture,
        // which belongs to it.
        if (!moved) break;
    }
    reacting_ = false;
    if (!moved) co_return;
    // Exactly as it was, so a thing at rest draws as it always did.
    moved->setLocalPosition(position);
    moved->setLocalEulerAngles(turn);
    moved->setLocalScale(scale);
    if (picture) picture->color = tint;
}

}  // namespace aj
