// Pixels of an offscreen software render: drawing order, sorting groups, mirroring, alpha.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/draw_list.h"
#include "platform/render/render_test_kit.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_draw.h"

namespace aj::test {
namespace {

// The keys one sprite is sorted by. The sprite's name also serves as the name of its object.
struct Layered {
    const char* sprite;
    const char* layer;
    int order;
    float z;
};

// The expected colour is that of the sprite drawn last, since it covers the other at the origin.
struct OrderCase {
    const char* what;
    Layered first, second;  // created in this order, both over the origin
    Color expected;
};

class SortingOrder : public ::testing::TestWithParam<OrderCase> {};

// Both sprites are one unit square and centred on the origin, so the pixel there shows only the
// upper one.
TEST_P(SortingOrder, TopSpriteIsTheOneThatSortsLast) {
    const OrderCase& c = GetParam();
    RenderKit kit;
    // The order of creation matters: when layer, order and z are all equal, the object created
    // later is drawn on top.
    for (const Layered& s : {c.first, c.second}) kit.sprite(s.sprite, s.sprite, {0, 0, s.z}, s.order, s.layer);
    kit.render();
    EXPECT_COLOR(kit.pixelAt({0, 0}), c.expected) << c.what << ": got " << str(kit.pixelAt({0, 0}));
}

// From strongest to weakest the keys are layer, order, z and scene order, with a smaller z on top.
// Red on Foreground at order -5 thus covers blue on Default at order 9, and red at order 0 and z
// -3 lies under blue at order 1 and z 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingOrder,
    ::testing::Values(
        OrderCase{"later in the scene on top", {"red", "Default", 0, 0}, {"blue", "Default", 0, 0}, kBlue},
        OrderCase{"higher order wins over scene order", {"red", "Default", 1, 0}, {"blue", "Default", 0, 0}, kRed},
        OrderCase{"layer wins over order", {"red", "Foreground", -5, 0}, {"blue", "Default", 9, 0}, kRed},
        OrderCase{"background under default", {"red", "Default", 0, 0}, {"blue", "Background", 5, 0}, kRed},
        OrderCase{"nearer z on top within an order", {"red", "Default", 0, -1}, {"blue", "Default", 0, 2}, kRed},
        OrderCase{"order wins over z", {"red", "Default", 0, -3}, {"blue", "Default", 1, 3}, kBlue},
        OrderCase{"unknown layer draws as Default", {"red", "Nowhere", 0, 0}, {"blue", "Background", 0, 0}, kRed}));

/// Two characters made of parts: each group's parts stay together on their own side.
TEST(SortingGroupDrawing, SubtreeSortsAsOneUnitAtTheGroupsOrder) {
    RenderKit kit;
    GameObject& back = kit.world().create("Back");
    back.add<SortingGroup>().sortingOrder = 0;
    GameObject& front = kit.world().create("Front");
    front.add<SortingGroup>().sortingOrder = 1;
    // The back group's part has a far higher order than anything in the front group.
    kit.sprite("BackPart", "red", {0, 0, 0}, 50).setParent(&back);
    kit.sprite("FrontBody", "blue", {0, 0, 0}, 0).setParent(&front);
    kit.sprite("FrontFace", "green", {0.75f, 0, 0}, 1).setParent(&front);
    // Outside any group, order 5 sorts above both groups of order 0 and 1.
    kit.sprite("Loose", "white", {-0.75f, 0, 0}, 5);
    kit.render();
    // Each sprite is one unit wide. The blue body covers x -0.5 to 0.5, the green face 0.25 to
    // 1.25 and the loose white one -1.25 to -0.25, so the samples at 0.45 and -0.45 lie where two
    // of them overlap.
    EXPECT_COLOR(kit.pixelAt({0, 0}), kBlue) << "the back group's order-50 part stays behind";
    EXPECT_COLOR(kit.pixelAt({0.45f, 0}), kGreen) << "inside a group parts sort by their own order";
    EXPECT_COLOR(kit.pixelAt({-0.45f, 0}), (Color{1, 1, 1, 1})) << "a loose order-5 sprite is above both";
}

// The counterpart of the test above: the same red and blue parts without parents. Order 50 now
// beats order 0, which shows that it was the groups that kept red behind.
TEST(SortingGroupDrawing, WithoutGroupsPartsInterleaveByOrder) {
    RenderKit kit;
    kit.sprite("BackPart", "red", {0, 0, 0}, 50);
    kit.sprite("FrontBody", "blue", {0, 0, 0}, 0);
    kit.render();
    EXPECT_COLOR(kit.pixelAt({0, 0}), kRed);
}

/// The draw list keeps last frame's order only while no key changes, what draws only while the
/// tree's shape holds, and writes the scene order as it stands when that already is the drawing
/// order: frame after frame, a change must show.
TEST(DrawOrder, FollowsEveryChangeFromFrameToFrame) {
    // The sprites stand apart because nothing is painted here: the test reads the order of names
    // in the draw list.
    RenderKit kit;
    World& w = kit.world();
    GameObject& a = kit.sprite("A", "red", {-2, 0, 0}, 0);
    GameObject& b = kit.sprite("B", "green", {-1, 0, 0}, 1);
    GameObject& group = w.create("Group");
    group.add<SortingGroup>().sortingOrder = 2;
    kit.sprite("C", "blue", {0, 0, 0}, 5).setParent(&group);
    GameObject& inner = w.create("Inner");
    inner.add<SortingGroup>().sortingOrder = 0;
    inner.setParent(&group);
    // Inner counts as order 0 inside Group, and C has order 5 there, so white comes before blue
    // although D was created later. Seen from outside, both sort at Group's order 2.
    kit.sprite("D", "white", {0, 1, 0}, 0).setParent(&inner);
    GameObject& e = kit.sprite("E", "halves", {1, 0, 0}, 3);
    GameObject* added = nullptr;

    // Changes add up: each frame starts from the state the one before it left, so the order of the
    // entries matters. The names in drawn run from back to front.
    struct Frame {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    };
    const std::vector<Frame> frames = {
        {"scene order is drawing order; a nested group sorts inside its group",
         [] {},
         {"red", "green", "white", "blue", "halves"}},
        {"nothing changed", [] {}, {"red", "green", "white", "blue", "halves"}},
        {"an order raised",
         [&] { a.get<SpriteRenderer>()->sortingOrder = 4; },
         {"green", "white", "blue", "halves", "red"}},
        {"and lowered again",
         [&] { a.get<SpriteRenderer>()->sortingOrder = 0; },
         {"red", "green", "white", "blue", "halves"}},
        {"above the UI, though it sorts last anyway",
         [&] {
             // The layer outranks the order, so halves stays last even at -10.
             e.get<SpriteRenderer>()->sortingLayer = "AboveUi";
             e.get<SpriteRenderer>()->sortingOrder = -10;
         },
         {"red", "green", "white", "blue", "halves"}},
        {"one hidden", [&] { b.setActive(false); }, {"red", "white", "blue", "halves"}},
        // What draws is found again only when the tree's shape changes: each change below must show.
        {"one added while the game runs",
         [&] {
             // Order 1 puts the new sprite between red at 0 and the group at 2. The pointer is
             // kept for the changes that follow.
             added = &kit.sprite("F", "green", {2, 0, 0}, 1);
         },
         {"red", "green", "white", "blue", "halves"}},
        {"its renderer disabled",
         [&] { added->get<SpriteRenderer>()->setEnabled(false); },
         {"red", "white", "blue", "halves"}},
        {"enabled again, above the group",
         [&] {
             // Order 6 is above the group's 2 but still below the AboveUi layer. The two frames
             // after this one reuse the 6: within Inner it only places green after white, and
             // Inner as a whole stays before blue; with Inner disabled, 6 competes with blue's 5
             // directly and green moves behind it in the list.
             added->get<SpriteRenderer>()->setEnabled(true);
             added->get<SpriteRenderer>()->sortingOrder = 6;
         },
         {"red", "white", "blue", "green", "halves"}},
        {"moved into the inner group", [&] { added->setParent(&inner); }, {"red", "white", "green", "blue", "halves"}},
        {"the inner group disabled: its sprites sort in the outer one",
         [&] { inner.get<SortingGroup>()->setEnabled(false); },
         {"red", "white", "blue", "green", "halves"}},
        {"destroyed, and freed at the frame's end",
         [&] {
             // The step reaches the end of a frame, where the object is freed. The pointer must
             // not be used after this, and the last entry does not touch it.
             w.destroy(*added);
             w.step(1.0f / 60.0f);
         },
         {"red", "white", "blue", "halves"}},
        {"shown again", [&] { b.setActive(true); }, {"red", "green", "white", "blue", "halves"}},
    };
    // One list serves all the frames, so that an order kept from the last frame can be caught out
    // of date. A new list each time would leave nothing to reuse.
    DrawList list;
    for (const Frame& f : frames) {
        f.change();
        buildFrame(w, kit.size(), list);
        std::vector<std::string> drawn;
        for (const DrawCommand& d : list.commands) drawn.emplace_back(d.sprite);
        EXPECT_EQ(drawn, f.drawn) << f.what;
    }
    EXPECT_EQ(list.aboveUi.size(), 1u) << "the last frame held E back for after the UI";
}

// The rotation is in degrees around z; flipX is the renderer's own switch, separate from the sign
// of the scale.
struct MirrorCase {
    const char* what;
    Vec3 scale;
    float rotation;
    bool flipX;
    Color left, right;  // just left and right of the centre
};

class Mirroring : public ::testing::TestWithParam<MirrorCase> {};

// The object stands at (1, 1) and not at the origin, so a picture mirrored about anything but its
// own centre would miss the samples. These lie 0.3 to either side, inside the half width of 0.5.
TEST_P(Mirroring, HalvesSwapSidesWhenMirrored) {
    const MirrorCase& c = GetParam();
    RenderKit kit;
    GameObject& o = kit.sprite("Halves", "halves", {1, 1, 0});
    o.setLocalScale(c.scale);
    o.setLocalEulerAngles({0, 0, c.rotation});
    o.get<SpriteRenderer>()->flipX = c.flipX;
    kit.render();
    EXPECT_COLOR(kit.pixelAt({1 - 0.3f, 1}), c.left) << c.what;
    EXPECT_COLOR(kit.pixelAt({1 + 0.3f, 1}), c.right) << c.what;
}

// An odd number of mirrorings swaps the halves and an even number does not: x scale -1 with flipX
// gives red on the left again. A y mirror changes nothing visible because each half has one colour
// from top to bottom, while half a turn also swaps left and right.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mirroring,
    ::testing::Values(MirrorCase{"as drawn", {1, 1, 1}, 0, false, kRed, kBlue},
                      MirrorCase{"negative x scale", {-1, 1, 1}, 0, false, kBlue, kRed},
                      MirrorCase{"flipX", {1, 1, 1}, 0, true, kBlue, kRed},
                      MirrorCase{"flipX on a mirrored object cancels", {-1, 1, 1}, 0, true, kRed, kBlue},
                      MirrorCase{"negative y scale keeps left and right", {1, -1, 1}, 0, false, kRed, kBlue},
                      MirrorCase{"half a turn", {1, 1, 1}, 180, false, kBlue, kRed},
                      MirrorCase{"twice as wide, mirrored", {-2, 1, 1}, 0, false, kBlue, kRed}));

// Red at alpha 0.5 over blue gives 1 * 0.5 = 0.5 red and 1 * (1 - 0.5) = 0.5 blue. A tint
// multiplies the picture, so white shows the tint itself, and alpha 0 leaves the black background.
TEST(SpriteTint, AlphaBlendsOverWhatIsBehindAndColourTints) {
    RenderKit kit;
    kit.sprite("Under", "blue", {0, 0, 0}, 0);
    auto* over = kit.sprite("Over", "red", {0, 0, 0}, 1).get<SpriteRenderer>();
    over->color = {1, 1, 1, 0.5f};
    auto* tinted = kit.sprite("Tinted", "white", {2, 0, 0}).get<SpriteRenderer>();
    tinted->color = {1, 0.5f, 0, 1};
    auto* hidden = kit.sprite("Hidden", "green", {-2, 0, 0}).get<SpriteRenderer>();
    hidden->color = {1, 1, 1, 0};
    kit.render();
    EXPECT_TRUE(near(kit.pixelAt({0, 0}), Color{0.5f, 0, 0.5f, 1}, 0.04f)) << str(kit.pixelAt({0, 0}));
    EXPECT_COLOR(kit.pixelAt({2, 0}), (Color{1, 0.5f, 0, 1})) << str(kit.pixelAt({2, 0}));
    EXPECT_COLOR(kit.pixelAt({-2, 0}), kBlack);
}

TEST(SpriteSwap, ASpriteGivenAnotherPictureDrawsItFromTheNextFrameAndItsOldOneAgainAfter) {
    RenderKit kit;
    auto* s = kit.sprite("Swapped", "red", {0, 0, 0}).get<SpriteRenderer>();
    for (const auto& [name, colour] : {std::pair{"red", kRed}, {"blue", kBlue}, {"missing", kMagenta}, {"red", kRed}}) {
        s->sprite = {name};
        kit.render();
        EXPECT_COLOR(kit.pixelAt({0, 0}), colour) << name << ": got " << str(kit.pixelAt({0, 0}));
    }
}

// Names are compared a word at a time: a change at any place, at any length, must be seen.
TEST(SpriteSwap, ANameChangedInOnePlaceIsResolvedAgainAtEveryLength) {
    RenderKit kit;
    const auto& catalog = kit.world().system<SpriteCatalog>();
    auto* s = kit.sprite("Renamed", "red", {0, 0, 0}).get<SpriteRenderer>();
    // Lengths 1 to 20 cover names shorter than an eight-byte word, exactly one or two words long,
    // and with a rest after the last full word.
    for (size_t length = 1; length <= 20; ++length) {
        const std::string name(length, 'a');
        // The first, middle and last places; for a length of 1 all three are the same.
        for (size_t at : {size_t{0}, length / 2, length - 1}) {
            std::string other = name;
            other[at] = 'b';
            // Going back to the first name checks the change in both directions. The next place
            // then starts with that same name, so an unchanged name is covered too.
            for (const std::string& n : {name, other, name}) {
                s->sprite = {n};
                EXPECT_EQ(s->resolved(catalog).id, catalog.spriteId(n)) << n;
            }
        }
    }
}

// Each name gets a kit of its own. The second render tries the same bad sprite again and must not
// add another report.
TEST(SpriteStandIn, MissingOrBrokenPngDrawsMagentaAndIsReportedOnce) {
    for (const char* name : {"missing", "broken"}) {
        RenderKit kit;
        kit.sprite("Bad", name, {0, 0, 0});
        kit.render();
        kit.render();
        EXPECT_COLOR(kit.pixelAt({0, 0}), kMagenta) << name;
        size_t reports = 0;
        for (const auto& line : log().lines())
            if (line.find("sprite '" + std::string(name) + "'") != std::string::npos) ++reports;
        EXPECT_EQ(reports, 1u) << name;
    }
}

}  // namespace
}  // namespace aj::test
