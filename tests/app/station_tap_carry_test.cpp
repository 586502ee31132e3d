// Tap-to-carry in every station: a tap lifts the thing a child would drag, and a tap onto the
// right target, onto a wrong one, or away from any gives the same outcome as the matching drag.
// Each case is played twice from the same seed, once by taps and once by a drag released in
// the very frame the tapped thing is dropped, so everything else in the scene runs alike; the
// outcomes compared are the sounds after the first touch, where the thing ends up, and whether
// the game still holds anything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/baggage/bag_claim_game_manager.h"
#include "games/baggage/security_check_game_manager.h"
#include "games/baggage/weight_check_game_manager.h"
#include "games/counter/counter_support.h"
#include "games/flight/cabin_support.h"
#include "games/flight/gate_game_manager.h"
#include "games/flight/plane_landing_manager.h"
#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "interaction/input_checker.h"
#include "interaction/tap_carry.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {
namespace {

using test::CabinScene;
using test::StationScene;

/// What a child carries where: a thing in the scene, or a supply in the cabin's panel.
struct Carry {
    // Each finder fills one of the two pointers and leaves the other null: onto and bagClaim set
    // thing, cabin sets panelItem. playCase tells by panelItem whether to press at a screen
    // rectangle or at a point in the world.
    GameObject* thing = nullptr;
    GameObject* panelItem = nullptr;
    // World position of the target's collider centre, read when the finder answers. It does not
    // follow a target that moves later, so most finders wait for theirs to lie still.
    Vec2 to{};
};
using Finder = std::function<std::optional<Carry>(StationScene&)>;

// One row of the table. The finders return nothing until the scene is ready for the case, so
// playCase can ask them again and again while frames run.
struct Station {
    const char* scene;
    int index;
    Finder right, wrong;
    // Makes Play build a CabinScene. The cabin finder and outcome() cast the scene down to that
    // type, so a row that uses the cabin finder must set this.
    bool cabin = false;
};

template <class T>
T* gameOf(StationScene& s) {
    GameObject* o = s.world().find("GameManager");
    return o ? o->get<T>() : nullptr;
}

// True when a child could take the thing now. Null is allowed and gives false, so callers can pass
// lookups straight in.
bool rests(const GameObject* o) {
    if (!o || !o->activeInHierarchy() || idOf(o) != IdValue::Pickable || isTweening(*o)) return false;
    const auto* box = o->get<BoxCollider2D>();
    // The absolute value lets a mirrored thing through: a scale of -1 passes, while one shrunk to
    // 0.05 does not.
    return box && box->enabled() && std::fabs(o->lossyScale().x) > 0.1f;
}

// Finders ask this first, so that a case starts only when the game takes input and holds nothing
// from before.
bool inputOpen(StationScene& s) {
    auto* game = gameOf<InputChecker>(s);
    return game && !game->disableInput && !game->currentObject;
}

/// The middle of an object's collider, or its pivot.
Vec2 centreOf(const GameObject& o) {
    const auto* box = o.get<BoxCollider2D>();
    const Vec3 sc = o.lossyScale();
    // The collider's offset is in the object's own units and has to be scaled to the world: an
    // offset of 0.5 at a scale of 2 moves the centre by 1.
    return o.position().xy() + (box ? Vec2{box->offset().x * sc.x, box->offset().y * sc.y} : Vec2{});
}

// Ends most finders. A thing that does not rest yet or a target that is null gives no carry, and
// the caller's wait goes on.
std::optional<Carry> onto(GameObject* thing, const GameObject* target) {
    if (!rests(thing) || !target) return std::nullopt;
    return Carry{thing, nullptr, centreOf(*target)};
}

// --- each station's thing and targets, as the built-in player finds them

std::optional<Carry> checkIn(StationScene& s, bool right) {
    auto* game = gameOf<CheckInGameManager>(s);
    if (!game || !inputOpen(s)) return std::nullopt;
    GameObject* passenger = s.world().find("P0");
    return onto(game->currentTicket(), right ? s.world().find("makina") : characterBody(passenger));
}

std::optional<Carry> passport(StationScene& s, bool right) {
    auto* game = gameOf<PassportMatchingGameManager>(s);
    if (!game || !inputOpen(s) || !game->stampPanel || isTweening(*game->stampPanel)) return std::nullopt;
    GameObject* page = game->currentPage();
    GameObject* target = page ? page->child(0) : nullptr;
    if (!target || !target->activeInHierarchy()) return std::nullopt;
    // Comparing the match with `right` lets one loop serve both cases: for the right one it takes
    // the first resting stamp named like the target, for the wrong one the first with another
    // name.
    for (GameObject* stamp : game->stampPanel->children())
        if (rests(stamp) && (stamp->name() == target->name()) == right) return onto(stamp, target);
    return std::nullopt;
}

std::optional<Carry> weight(StationScene& s, bool right) {
    auto* game = gameOf<WeightCheckGameManager>(s);
    if (!game || !inputOpen(s) || !game->basket || isTweening(*game->basket)) return std::nullopt;
    GameObject* contents = game->currentContents();
    if (!contents || !contents->activeSelf()) return std::nullopt;
    std::vector<GameObject*> things;
    for (GameObject* t : contents->children())
        if (rests(t)) things.push_back(t);
    // The wrong case needs a second thing as its target. The right case waits for two as well, so
    // both start from the same state.
    if (things.size() < 2) return std::nullopt;
    return onto(things[0], right ? game->basket.get() : things[1]);  // another thing is no basket
}

std::optional<Carry> security(StationScene& s, bool right) {
    auto* game = gameOf<SecurityCheckGameManager>(s);
    // The basket's position becomes the release point, so it must have stopped within 0.05 of its
    // final place; otherwise the drop would aim at where it used to be.
    if (!game || !inputOpen(s) || !game->basket || !game->basketFinalPosition || isTweening(*game->basket) ||
        distance(game->basket->position(), game->basketFinalPosition->position()) > 0.05f)
        return std::nullopt;
    GameObject* holder = SecurityCheckGameManager::forbiddenHolderOf(game->currentCharacter());
    GameObject* thing = nullptr;
    if (holder)
        for (GameObject* t : holder->children())
            if (!thing && rests(t)) thing = t;
    if (!thing) return std::nullopt;
    return onto(thing, right ? game->basket.get() : characterBody(game->currentCharacter()));
}

std::optional<Carry> gate(StationScene& s, bool right) {
    auto* game = gameOf<GateGameManager>(s);
    if (!game || !inputOpen(s) || !game->canMove || game->atGate()) return std::nullopt;
    GameObject* figure = nullptr;
    for (GameObject* root : game->characters)
        if (!figure && root && rests(root->child(0))) figure = root->child(0);
    GameObject* gates = s.world().find("Gates");
    GameObject* target = right ? s.world().find("Vehicle Sprite") : (gates ? gates->child(0) : nullptr);
    return onto(figure, target);
}

std::optional<Carry> landing(StationScene& s, bool right) {
    auto* game = gameOf<PlaneLandingManager>(s);
    // Waits until the tutorial's hand is out, since the plane carried here is the tutorial's own.
    if (!game || !inputOpen(s) || !game->tutoPlane || !game->hand || !game->hand->activeInHierarchy())
        return std::nullopt;
    GameObject* plane = game->tutoPlane->child(0);
    for (GameObject* place : game->slots)
        if (place && plane && (place->name() == plane->name()) == right) return onto(plane, place);
    return std::nullopt;
}

// Does not go through onto: the bag's picture needs neither to lie still nor to be marked
// pickable, only to have its x between -8 and 8.
std::optional<Carry> bagClaim(StationScene& s, bool right) {
    auto* game = gameOf<BagClaimGameManager>(s);
    if (!game || !inputOpen(s) || !game->tuto1) return std::nullopt;
    GameObject* bag = game->tutoBag.get();
    GameObject* picture = bag ? bag->child(0) : nullptr;
    const Vec2 at = picture ? picture->position().xy() : Vec2{};
    if (!picture || at.x < -8 || at.x > 8) return std::nullopt;  // in view of a 4:3 screen
    for (GameObject* p : game->characters) {
        GameObject* body = characterBody(p);
        const auto* box = body ? body->get<BoxCollider2D>() : nullptr;
        // The right target is the tutorial's character; the wrong one is the first other character
        // who is shown and has an enabled collider on the body.
        if (!box || !box->enabled() || !p->activeInHierarchy() || (p == game->tutoChar.get()) != right) continue;
        return Carry{picture, nullptr, centreOf(*body)};
    }
    return std::nullopt;
}

std::optional<Carry> lostFound(StationScene& s, bool right) {
    auto* game = gameOf<LostFoundGameManager>(s);
    if (!game || !inputOpen(s) || !game->buble || isTweening(*game->buble) ||
        std::fabs(game->buble->localScale().y) < 0.9f)
        return std::nullopt;
    GameObject* wished = nullptr;
    // bubleItems and items run in parallel: the picture shown in the bubble at index k stands for
    // items[k]. The shorter list bounds the loop.
    for (size_t k = 0; k < game->bubleItems.size() && k < game->items.size(); ++k)
        if (game->bubleItems[k] && game->bubleItems[k]->activeSelf()) wished = game->items[k];
    for (GameObject* item : game->items)
        if (rests(item) && (item == wished) == right) return onto(item, game->buble);
    return std::nullopt;
}

std::optional<Carry> cabin(StationScene& s, bool right) {
    auto& c = static_cast<CabinScene&>(s);
    const int wishing = c.wishingPassenger();
    if (wishing < 0) return std::nullopt;
    const int wanted = c.item(static_cast<size_t>(wishing)).itemID;
    // The supply has to be brought into the panel before its item is handed out, because playCase
    // presses at the item's place on the screen.
    c.showInPanel(wanted);
    // The wrong passenger is the next of the four, wrapping round: with passenger 3 wishing, it is
    // passenger 0.
    const size_t other = (static_cast<size_t>(wishing) + 1) % 4;
    return Carry{nullptr, &c.panelItem(wanted), centreOf(c.passenger(right ? static_cast<size_t>(wishing) : other))};
}

Finder finder(std::optional<Carry> (*f)(StationScene&, bool), bool right) {
    return [f, right](StationScene& s) { return f(s, right); };
}

const Station kStations[] = {
    {"Check in", 0, finder(checkIn, true), finder(checkIn, false)},
    {"Passport Check Scene", 1, finder(passport, true), finder(passport, false)},
    {"Weight Check Scene", 2, finder(weight, true), finder(weight, false)},
    {"Security Check Scene", 3, finder(security, true), finder(security, false)},
    {"Gate Scene", 4, finder(gate, true), finder(gate, false)},
    {"PlaneLanding", 5, finder(landing, true), finder(landing, false)},
    {"PlaneCabin", 6, finder(cabin, true), finder(cabin, false), true},
    {"Bag Claim Check Scene", 7, finder(bagClaim, true), finder(bagClaim, false)},
    {"Lost Found Scene", 8, finder(lostFound, true), finder(lostFound, false)},
};

enum class Aim { Right, Wrong, Away };
const char* nameOf(Aim a) { return a == Aim::Right ? "right target" : a == Aim::Wrong ? "wrong target" : "away"; }

struct Outcome {
    std::vector<std::string> sounds;  ///< the scene's clips after the first touch
    std::string where;                ///< the thing's state, or the cabin's wishes
    // Compares the texts exactly, so the only tolerance for positions and sizes is the rounding
    // done in rounded().
    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& o) {
    std::string s = "sounds:";
    for (const auto& c : o.sounds) s += " " + c;
    return s + " | " + o.where;
}

// Two decimals hide tiny differences between a tapped and a dragged run: 1.231 and 1.234 both read
// 1.23.
std::string rounded(Vec3 v) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.2f %.2f %.2f)", v.x, v.y, v.z);
    return b;
}

/// A point no collider covers, searched from the screen's middle outwards.
Vec2 emptyPoint(World& w) {
    // Rings around (0, -1), 0.5 apart, tried every 0.4 radians; the second ring starts at (0.5,
    // -1).
    for (float r = 0; r < 7; r += 0.5f)
        for (float a = 0; a < 6.28f; a += 0.4f) {
            const Vec2 p{r * std::cos(a), r * std::sin(a) - 1};
            if (overlapPointAll(w, p).empty()) return p;
        }
    // Used when every point tried is covered.
    return {0, -7};
}

/// One play of a case from a fresh scene.
class Play {
public:
    Play(const Station& st, bool taps) : station_(st), taps_(taps) {
        if (st.cabin) scene_ = std::make_unique<CabinScene>();
        else scene_ = std::make_unique<StationScene>(st.scene, st.index);
        // Set on this play's own world before its case starts, so the dragged play of the same
        // case is left in the ordinary mode.
        if (taps) setTapToCarryForRun(scene_->world());
    }

    /// Waits for the thing, then plays the case; with `dropFrame` (a drag) lets go in that frame.
    void playCase(Aim aim, std::optional<int> dropFrame) {
        StationScene& s = *scene_;
        if (station_.cabin) static_cast<CabinScene&>(s).playToWishes();
        // A miss uses the right finder for its thing and then swaps the target for an empty point.
        const Finder& find = aim == Aim::Wrong ? station_.wrong : station_.right;
        std::optional<Carry> c;
        s.runUntil([&] { return (c = find(s)).has_value(); }, 60);
        // A failed assertion leaves only this method, so the test has to look for a fatal failure
        // after each call.
        ASSERT_TRUE(c.has_value());
        thing_ = c->thing;
        const Vec2 target = aim == Aim::Away ? emptyPoint(s.world()) : c->to;
        const Vec2 screenSize = s.world().pointer().screenSize();
        Camera& cam = *Camera::main(s.world());
        const Vec2 press = c->panelItem ? screenRectOf(*c->panelItem, screenSize).center()
                                        : cam.worldToScreen(centreOf(*c->thing), screenSize);
        // A drag pressed off the pivot lets go that far from the target, so the pivot ends on it.
        const Vec2 grab = c->thing ? centreOf(*c->thing) - c->thing->position().xy() : Vec2{};
        const Vec2 release = cam.worldToScreen(target + grab, screenSize);
        // Taken before the first press, so that outcome() counts the sounds of the touch itself
        // and none from the wait.
        start_ = s.now();
        Pointer& p = s.world().pointer();
        if (taps_) {
            p.press(press), s.h().frame();
            p.release(press), s.h().frame();
            // Read right after the first tap, while the thing should still be up: the carrier
            // holds it and the lift glow is in the scene.
            lifted_ = carrier() && carrier()->holding() && s.world().find("LiftGlow");
            for (int i = 0; i < 20; ++i) s.h().frame();
            p.press(cam.worldToScreen(target, screenSize)), s.h().frame();
            p.release(cam.worldToScreen(target, screenSize)), s.h().frame();
            // Counts frames from the first press as frame 0: release 1, the wait 2 to 21, second
            // press 22, second release 23. If the carrier still holds then, the loop below counts
            // on to the frame of the drop, up to 120.
            frames_ = 23;
            while (carrier() && carrier()->holding() && frames_ < 120) s.h().frame(), ++frames_;
        } else {
            p.press(press), s.h().frame();
            // The press is frame 0 here too, so moves fill frames 1 to last - 1 and the release
            // falls in frame `last`, the one in which the tapped thing was dropped.
            const int last = *dropFrame;
            const Vec2 out = press + Vec2{0, -40};  // out of the cabin's panel upwards first
            for (int f = 1; f < last; ++f) {
                // Reaches 1 on the last move, so the pointer is already at the release point
                // before it lets go. With last = 23 there are 22 moves and k is f / 22.
                const float k = static_cast<float>(f) / static_cast<float>(last - 1);
                p.move(f == 1 ? out : out + (release - out) * k), s.h().frame();
            }
            p.release(release), s.h().frame();
            frames_ = last;
        }
        // Gives both runs the same time to settle before their outcomes are read.
        s.h().run(2.5);
    }

    Outcome outcome() {
        Outcome o;
        o.sounds = sounds();
        StationScene& s = *scene_;
        if (station_.cabin) {
            auto& c = static_cast<CabinScene&>(s);
            for (size_t i = 0; i < 4; ++i) o.where += std::to_string(c.item(i).itemID) + " ";
            o.where += "score " + std::to_string(c.cabin().score);
            int copies = 0;
            // Counts the supplies in the whole scene, so a copy left behind by one way of carrying
            // shows up as a difference.
            s.world().forEachObject([&](GameObject& g) { copies += g.get<CabinDragItem>() ? 1 : 0; });
            o.where += " copies " + std::to_string(copies);
            return o;
        }
        auto* game = gameOf<InputChecker>(s);
        o.where = std::string("holding ") + (game && game->currentObject ? game->currentObject->name() : "nothing");
        // The game may have destroyed the thing by now; a null handle is written down as "gone"
        // and compared like any other state.
        if (GameObject* t = thing_.get()) {
            const auto* box = t->get<BoxCollider2D>();
            o.where += " | " + t->name() + (t->activeInHierarchy() ? " shown" : " hidden") + " id " +
                       std::to_string(idNumberOf(t)) + (box && box->enabled() ? " pickable" : " untouchable") + " in " +
                       (t->parent() ? t->parent()->name() : "the scene") + " at " + rounded(t->localPosition()) +
                       " size " + rounded(t->localScale());
        } else {
            o.where += " | gone";
        }
        return o;
    }

    int frames() const { return frames_; }
    bool lifted() const { return lifted_; }

private:
    // The cabin keeps its carrier in its drop, the other stations in their InputChecker. Null when
    // the scene has no such game.
    const TapCarry* carrier() {
        StationScene& s = *scene_;
        if (station_.cabin) return &static_cast<CabinScene&>(s).drop().tapCarry();
        auto* game = gameOf<InputChecker>(s);
        return game ? &game->tapCarry() : nullptr;
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        StationScene& s = *scene_;
        // The pick sound is no clip of the scene's list (-1); the game's own sounds are numbered.
        for (int n : s.soundsSince(start_))
            if (n >= 0) out.push_back(std::to_string(n));
        return out;
    }

    // A reference, so the row must outlive the play; the rows in kStations do.
    const Station& station_;
    bool taps_;
    std::unique_ptr<StationScene> scene_;
    Held<GameObject> thing_;
    double start_ = 0;
    // For a tapped play the frame of the drop, which the test hands to the dragged play.
    int frames_ = 0;
    bool lifted_ = false;
};

TEST(StationTapToCarry, EveryStationLiftsByATapAndEachTapCarryEndsAsTheMatchingDrag) {
    for (const Station& st : kStations) {
        std::optional<Outcome> right, away;
        for (Aim aim : {Aim::Right, Aim::Wrong, Aim::Away}) {
            SCOPED_TRACE(std::string(st.scene) + ", " + nameOf(aim));
            Play tapped(st, true);
            // The tapped play has to come first: it finds out in which frame the drop happens, and
            // the drag is then timed to it.
            tapped.playCase(aim, std::nullopt);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_TRUE(tapped.lifted()) << "the first tap lifts the thing";
            Play dragged(st, false);
            dragged.playCase(aim, tapped.frames());
            if (::testing::Test::HasFatalFailure()) return;
            const Outcome byTaps = tapped.outcome(), byDrag = dragged.outcome();
            EXPECT_EQ(byTaps, byDrag) << "taps: " << describe(byTaps) << "\ndrag: " << describe(byDrag);
            if (aim == Aim::Right) right = byDrag;
            if (aim == Aim::Away) away = byDrag;
        }
        // Both are filled here, since a fatal failure has already returned. Without this check, a
        // station where drops did nothing would pass every comparison above.
        EXPECT_NE(right, away) << st.scene << ": the right drop and the miss look alike, so the table proves nothing";
    }
}

}  // namespace
}  // namespace aj
