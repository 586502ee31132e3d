// Every game ends through the one end-of-game sequence with its own row of values: what runs
// before the panel, which clip plays and when, whether input closes, and when "Level" loads.
#include "interaction/end_of_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "interaction/input_checker.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_manager.h"
#include "shell/progress/data.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

/// A controller on the input base that ends as `station` does.
class DragEndingProbe : public InputChecker {
public:
    // These pointers stay null unless the scene's data fills them through describe(), as for a
    // probe added in code; the ending then skips the missing pieces.
    GameObject* gameCompCanvas = nullptr;
    GameObject* loading = nullptr;
    GameObject* balon = nullptr;
    // Read when WaitEndGame is called, so a test must set it before starting the routine.
    Station station = Station::CheckIn;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        // Registers the base's fields first, so that scene data can set them on the probe as well.
        InputChecker::describe(t);
        t.field("gameCompCanvas", &Self::gameCompCanvas)
            .field("loading", &Self::loading)
            .field("balon", &Self::balon)
            .method("WaitEndGame", &Self::WaitEndGame);
    }
    Routine WaitEndGame() {
        // The address of disableInput lets the sequence close the input of this very controller.
        // The sound manager is looked up on the same object and may be absent.
        return RunEndOfGame(*this, endingOf(station),
                            {gameCompCanvas, balon, loading, gameObject().get<SoundManager>()}, &disableInput);
    }
};

/// A controller that is a plain component, as the cabin's is.
class PlainEndingProbe : public Component {
public:
    GameObject* gameCompCanvas = nullptr;
    GameObject* loading = nullptr;
    GameObject* balon = nullptr;
    Station station = Station::CheckIn;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("gameCompCanvas", &Self::gameCompCanvas)
            .field("loading", &Self::loading)
            .field("balon", &Self::balon)
            .method("WaitEndGame", &Self::WaitEndGame);
    }
    Routine WaitEndGame() {
        // No input flag is passed, so the same sequence has to run without anything to close.
        return RunEndOfGame(*this, endingOf(station),
                            {gameCompCanvas, balon, loading, gameObject().get<SoundManager>()});
    }
};

// The expected timings of one ending, all counted from the start of the routine. The clip starts
// together with the panel except for PlaneLanding, where it plays at 0 s and the panel follows at
// 1 s.
struct Row {
    Station station;
    bool controllerStops;  ///< disabled in the first frame
    double panelAfter;     ///< seconds from the start to the panel
    // Index of the clip, compared by name: 8 stands for "s8" in the fixture.
    int clip;
    double clipAfter;  ///< seconds from the start to the clip
    // Only checked for the probe on the input base; the plain one has no flag to close.
    bool closesInput;
    // 13 s after the panel in each row: 2 gives 15, 1 gives 14 and 0 gives 13.
    double levelAfter;  ///< seconds from the start to "Level"
};

// The nine rows of the end-of-game table.
constexpr Row kRows[] = {
    {Station::CheckIn, false, 2, 1, 2, true, 15},       {Station::PassportControl, false, 2, 4, 2, true, 15},
    {Station::LostAndFound, false, 2, 3, 2, true, 15},  {Station::WeightCheck, false, 0, 1, 0, true, 13},
    {Station::SecurityCheck, false, 0, 1, 0, true, 13}, {Station::BagClaim, false, 0, 5, 0, true, 13},
    {Station::BoardingGate, false, 0, 5, 0, true, 13},  {Station::PlaneLanding, true, 1, 8, 0, false, 14},
    {Station::PlaneCabin, true, 1, 17, 1, false, 14},
};

// Runs each row with either kind of controller. Both probes sit on the same GameManager, and the
// test starts only one of them.
struct EndOfGameTest : ::testing::TestWithParam<std::tuple<Row, bool>> {
    // The types have to be registered before the fixture loads, since the scene creates its
    // components by these names.
    test::SceneHarness h{{.extraTypes = [](Registry& r) {
        r.add<DragEndingProbe>("DragEndingProbe");
        r.add<PlainEndingProbe>("PlainEndingProbe");
    }}};

    void SetUp() override {
        World& w = h.world();
        w.scenes().add({"Ending Fixture", test::fixturesDir() / "interaction/ending.json"});
        // The stub is added only if no scene called "Level" is listed yet, so the name stays
        // unique.
        if (!w.scenes().find("Level")) w.scenes().add({"Level", test::fixturesDir() / "interaction/level_stub.json"});
        h.load("Ending Fixture");
    }
    std::string playing() {
        return h.get("GameManager").get<AudioSource>()->clip.name;  // the clip last played
    }
    // The panel is the canvas's first child and is shown separately: the canvas itself is only
    // checked when it goes away.
    bool panelShown() { return h.get("GameCompleteCanvas").child(0)->activeSelf(); }
};

TEST_P(EndOfGameTest, RunsTheRowOfItsGame) {
    const auto [row, onInputBase] = GetParam();
    GameObject& manager = h.get("GameManager");
    auto* drag = manager.get<DragEndingProbe>();
    auto* plain = manager.get<PlainEndingProbe>();
    Component* controller = onInputBase ? static_cast<Component*>(drag) : plain;
    drag->station = plain->station = row.station;
    // Starts from open input, so a true value later can only come from the sequence.
    drag->disableInput = false;

    if (onInputBase) drag->startRoutine(drag->WaitEndGame());
    else plain->startRoutine(plain->WaitEndGame());
    // No frame has run yet: startRoutine carries the sequence up to its first wait at once, so
    // this and the next checks see only that first step.
    EXPECT_TRUE(journeyOf(h.world()).levelComp);  // the flag comes first, before any wait
    EXPECT_EQ(controller->enabled(), !row.controllerStops);
    EXPECT_EQ(playing(), row.clipAfter == 0 ? "s" + std::to_string(row.clip) : "");
    EXPECT_EQ(panelShown(), row.panelAfter == 0);

    // Just before and just after the panel's moment.
    if (row.panelAfter > 0) {
        // Stops 0.05 s before the panel and then goes 0.05 s past it: for a panel at 2 s, the
        // checks fall at 1.95 and 2.05.
        h.run(row.panelAfter - 0.05);
        EXPECT_FALSE(panelShown());
        // Before the panel the clip may play only in a row that starts it at 0; otherwise it has
        // to wait.
        EXPECT_EQ(playing() == "s" + std::to_string(row.clip), row.clipAfter == 0);
        h.run(0.1);
    } else {
        h.frames(1);
    }
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(h.get("Balloons").activeSelf());
    EXPECT_EQ(playing(), "s" + std::to_string(row.clip));
    // With the plain controller running, the idle drag probe must keep its input open.
    EXPECT_EQ(drag->disableInput, onInputBase && row.closesInput);

    h.run(kEndPanelSeconds);
    EXPECT_FALSE(h.get("GameCompleteCanvas").activeSelf());
    EXPECT_FALSE(h.get("Balloons").activeSelf());
    EXPECT_TRUE(h.get("Loading").activeSelf());
    // Time already spent, so that the next run ends 0.1 s before the load. With the panel at 2 s
    // that is 14.9 s, and the following 0.2 s cross the 15 s mark; with the panel at once, the
    // single frame counts as 1/60 s.
    const double soFar = (row.panelAfter > 0 ? row.panelAfter + 0.05 : 1.0 / 60) + kEndPanelSeconds;
    h.run(row.levelAfter - soFar - 0.1);
    EXPECT_EQ(h.world().currentScene(), "Ending Fixture");
    h.run(0.2);
    EXPECT_EQ(h.world().currentScene(), "Level");
}

// Nine rows times two controllers give 18 cases.
INSTANTIATE_TEST_SUITE_P(NineGames, EndOfGameTest, ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Bool()),
                         [](const auto& param) {
                             std::string name = stationInfo(std::get<0>(param.param).station).title;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces and hyphens in a title are replaced.
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name + (std::get<1>(param.param) ? "_OnTheInputBase" : "_PlainController");
                         });

// The map takes a finish in only when it opens again, 13 to 15 s on: an app closed during the
// celebration must still find the next station open.
TEST(EndOfGameProgress, TheNextStationIsStoredOpenAsTheGameEnds) {
    for (const Row& row : kRows) {
        const int index = gameIndexOf(row.station);
        SCOPED_TRACE(index);
        // A new harness for each row, so progress stored by one station cannot count for the next.
        test::SceneHarness h{{.extraTypes = [](Registry& r) {
            r.add<DragEndingProbe>("DragEndingProbe");
            r.add<PlainEndingProbe>("PlainEndingProbe");
        }}};
        World& w = h.world();
        w.scenes().add({"Ending Fixture", test::fixturesDir() / "interaction/ending.json"});
        h.load("Ending Fixture");
        // Names the station that is ending, which decides the one to open next; it has to be set
        // before the routine starts.
        journeyOf(w).gameIndex = index;
        auto* game = h.get("GameManager").get<PlainEndingProbe>();
        game->station = row.station;
        game->startRoutine(game->WaitEndGame());

        // Read without running a single frame: the progress must be on disk in the sequence's
        // first step, not after a wait.
        std::ifstream in(h.dataDir() / "GamePrefs.dat", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Expected is a first start with just the following station opened; comparing the whole
        // data also catches any other change.
        Data expected = Data::firstStart();
        if (index + 1 < kGameCount) expected.gameUnlocked[static_cast<size_t>(index + 1)] = true;
        // The last station has none after it, so an empty file is accepted there; if something was
        // written, it must still equal a first start.
        if (index + 1 < kGameCount || !bytes.empty()) {
            EXPECT_EQ(decodeData(bytes), expected);
        }
    }
}

TEST(EndOfGameScene, MissingPiecesAreSkippedAndTheMapStillLoads) {
    test::SceneHarness h{{.extraTypes = [](Registry& r) { r.add<PlainEndingProbe>("PlainEndingProbe"); }}};
    World& w = h.world();
    if (!w.scenes().find("Level")) w.scenes().add({"Level", test::fixturesDir() / "interaction/level_stub.json"});
    GameObject& bare = w.create("Bare");
    // Added in code and not from scene data, so canvas, balloons and loading screen are all null,
    // and the object has no sound manager.
    auto& game = bare.add<PlainEndingProbe>();
    game.startRoutine(game.WaitEndGame());
    // The station is left at CheckIn, whose map opens after 15 s, so this ends just past it.
    h.run(15.1);
    EXPECT_EQ(w.currentScene(), "Level");
}

}  // namespace
}  // namespace aj
