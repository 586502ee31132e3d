// A tap on something that is not the task, early in every station: it answers within a tenth of
// a second, and the built-in player's station then plays exactly as it does untouched.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "games/station_scene.h"
#include "interaction/autoplay/autoplay.h"
#include "interaction/tap_reaction.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "shell/flow/stations.h"
#include "support/shipped_players.h"

namespace aj::test {
namespace {

struct Row {
    Station station;
    const char* reactor;  ///< a thing the scene lists as reacting, in view at the opening
};

const Row kRows[] = {
    {Station::CheckIn, "Announcer"},        {Station::PassportControl, "Officer"},
    {Station::WeightCheck, "ScaleDisplay"}, {Station::SecurityCheck, "Scanner"},
    {Station::BoardingGate, "Hall/Board"},  {Station::PlaneLanding, "Airfield/Windsock"},
    {Station::PlaneCabin, "Announcer"},     {Station::BagClaim, "Hall/PlantLeft"},
    {Station::LostAndFound, "Announcer"},
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.reactor; }

constexpr double kTapAt = 0.5;  // seconds after the scene opened: the opening announcement plays

/// Where a finger touches the thing: the middle of its first visible picture.
Vec2 touchPoint(const GameObject& o) {
    if (const auto* r = o.get<SpriteRenderer>(); r && !r->sprite.empty() && o.activeInHierarchy())
        return o.position().xy();
    for (const GameObject* child : o.children())
        if (child->activeInHierarchy()) return touchPoint(*child);
    return o.position().xy();
}

struct Look {
    Vec3 position, turn, scale;
    Color tint;
    friend bool operator==(const Look&, const Look&) = default;
};

Look lookOf(const GameObject& o) {
    const auto* r = o.get<SpriteRenderer>();
    return {o.localPosition(), o.localEulerAngles(), o.localScale(), r ? r->color : kWhite};
}

struct Played {
    std::vector<SoundLog::Play> gameSounds;  ///< everything but the reactions' own clips
    double end = 0;                          ///< seconds from the opening to the map
    std::vector<uint8_t> progress;
};

bool isReactionClip(const std::string& clip) {
    for (ReactionKind k : {ReactionKind::Person, ReactionKind::Animal, ReactionKind::Plant, ReactionKind::Plane,
                           ReactionKind::Screen, ReactionKind::Machine, ReactionKind::Thing})
        for (const Reaction& r : reactionsOf(k))
            if (clip == r.clip) return true;
    return false;
}

/// The built-in player plays the station from the map's entry to the map; with `tap`, a finger
/// taps the row's reactor at kTapAt, and the reaction is checked as it plays.
Played play(const Row& row, bool tap) {
    const StationInfo& info = kStations[gameIndexOf(row.station)];
    StationScene s(info.scene, gameIndexOf(row.station));
    const double opened = s.now();
    enableAutoplay(s.world());
    s.h().run(kTapAt);
    if (tap) {
        GameObject& reactor = s.h().get(row.reactor);
        auto* reaction = reactor.get<TapReaction>();
        EXPECT_NE(reaction, nullptr) << row.reactor << " is not listed as reacting";
        if (reaction) {
            const GameObject& moved = reaction->part ? *reaction->part.get() : reactor;
            const Look rest = lookOf(moved);
            const Vec2 at = touchPoint(moved);
            const Vec2 size = s.world().pointer().screenSize();
            const Vec2 onScreen = Camera::main(s.world())->worldToScreen(at, size);
            EXPECT_TRUE(onScreen.x > 0 && onScreen.x < size.x && onScreen.y > 0 && onScreen.y < size.y)
                << row.reactor << " is out of view at 4:3";
            s.h().press(at);
            bool answered = false;
            for (int f = 0; f < 6 && !answered; ++f) {  // 0.1 s
                s.h().frame();
                answered = reaction->played() == 1 && !(lookOf(moved) == rest);
            }
            s.h().release(at);
            EXPECT_TRUE(answered) << row.reactor << " did not answer within 0.1 s";
            s.h().run(TapReaction::kRestSeconds);
            EXPECT_FALSE(reaction->reacting());
            EXPECT_TRUE(lookOf(moved) == rest) << row.reactor << " did not come back to rest exactly";
        }
    }
    Played out;
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 600);
    out.end = s.now() - opened;
    for (const SoundLog::Play& p : s.plays())
        if (!isReactionClip(p.clip)) out.gameSounds.push_back({p.clip, p.at - opened});
    std::ifstream in(s.h().dataDir() / "GamePrefs.dat", std::ios::binary);
    out.progress = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return out;
}

class TapReactionStation : public ::testing::TestWithParam<Row> {};

TEST_P(TapReactionStation, ATapDuringTheOpeningAnswersAtOnceAndChangesNothingOfTheGame) {
    registerShippedPlayers();
    const Played untouched = play(GetParam(), false);
    const Played tapped = play(GetParam(), true);
    ASSERT_FALSE(untouched.gameSounds.empty());
    EXPECT_DOUBLE_EQ(tapped.end, untouched.end) << "the station ends at another time";
    ASSERT_EQ(tapped.gameSounds.size(), untouched.gameSounds.size());
    for (size_t i = 0; i < untouched.gameSounds.size(); ++i) {
        EXPECT_EQ(tapped.gameSounds[i].clip, untouched.gameSounds[i].clip) << i;
        EXPECT_DOUBLE_EQ(tapped.gameSounds[i].at, untouched.gameSounds[i].at)
            << i << " " << untouched.gameSounds[i].clip;
    }
    EXPECT_EQ(tapped.progress, untouched.progress);
}

INSTANTIATE_TEST_SUITE_P(EveryStation, TapReactionStation, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) {
                             std::string name = kStations[gameIndexOf(i.param.station)].title;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
}  // namespace aj::test
