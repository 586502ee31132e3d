// Scroll view drags through the shared pointer: events, positions, the pressed object, bounds.
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_input_kit.h"

namespace aj::test {
namespace {

// Holds the event by value, so the record stays valid after the listener returns.
struct Seen {
    DragPhase phase;
    PointerEventData e;
};

class ScrollDrag : public ::testing::Test {
protected:
    void SetUp() override {
        scroll = in.h().get("List").get<ScrollRect>();
        content = in.h().get("Content").get<RectTransform>();
        // Each listener captures its phase by value and stamps it on the record, so one list keeps
        // the order across all three phases.
        for (DragPhase p : {DragPhase::Begin, DragPhase::Drag, DragPhase::End})
            scroll->addDragListener(p, [this, p](const PointerEventData& e) { seen.push_back({p, e}); });
    }
    UiInput in;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ScrollDrag, EventsCarryPointerPressPositionAndThePressedObject) {
    const Vec2 item1 = UiInput::screen({-50, 0});
    GameObject& pressedItem = in.h().get("Item1");
    in.press(item1);
    in.move(item1 + Vec2{-6, 0});  // within the drag threshold: no drag yet
    EXPECT_TRUE(seen.empty());
    in.move(item1 + Vec2{-80, 0});
    in.move(item1 + Vec2{-180, 5});
    in.release(item1 + Vec2{-180, 5});

    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().phase, DragPhase::Begin);
    EXPECT_EQ(seen.back().phase, DragPhase::End);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.e.pressPosition, item1);
        EXPECT_EQ(s.e.pressed, &pressedItem) << "the item under the press, not the scroll view";
        EXPECT_EQ(s.e.dragged, &in.h().get("List"));
    }
    // Begin reports the move that crossed the threshold, at -80, not the press and not the ignored
    // move at -6.
    EXPECT_EQ(seen.front().e.position, (item1 + Vec2{-80, 0}));
    EXPECT_EQ(seen.back().e.position, (item1 + Vec2{-180, 5}));
    // Only Drag events are summed, without Begin's own delta. They must still cover the stretch
    // travelled before the drag began, or the content would lag behind the finger.
    float moved = 0;
    for (const Seen& s : seen)
        if (s.phase == DragPhase::Drag) moved += s.e.delta.x;
    EXPECT_FLOAT_EQ(moved, -180) << "drag deltas add up to the whole way from the press";
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -180) << "the content follows the finger";
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "a horizontal view does not move vertically";
    // By name: begin and end each call TakeObject with the pressed item.
    EXPECT_EQ(journal(), (std::vector<std::string>{"L:object Item1", "L:object Item1"}));
}

TEST_F(ScrollDrag, ContentStaysInsideItsBoundsAndTheScrollbarFollows) {
    const Vec2 at = UiInput::screen({0, 0});
    // The content is 3000 wide in a 1000 wide view, so its x may run from -2000 to 0. It starts at
    // 0, and a pull to the right has nowhere to go.
    in.drag(at, at + Vec2{300, 0});  // the left edge cannot come into view
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    in.drag(at, at + Vec2{-400, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400);
    auto* bar = in.h().get("Bar").get<Scrollbar>();
    EXPECT_NEAR(bar->value, 400.0f / 2000.0f, 1e-4f) << "content 3000 wide in a 1000 wide view";
    EXPECT_NEAR(bar->size, 1000.0f / 3000.0f, 1e-4f);
    // Each drag asks for -900. From -400 the first reaches -1300, the second would reach -2200 and
    // is held at -2000, and the third pushes against the edge without effect.
    in.drag(at + Vec2{450, 0}, at + Vec2{-450, 0});
    in.drag(at + Vec2{450, 0}, at + Vec2{-450, 0});
    in.drag(at + Vec2{450, 0}, at + Vec2{-450, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -2000) << "the right edge stops at the view's";
    EXPECT_NEAR(bar->value, 1, 1e-4f);
}

TEST_F(ScrollDrag, WithScrollingOffTheContentStaysButEventsStillCome) {
    // The setter is reached by name, the way scene handlers call it. It stops the content from
    // moving but must not silence the drag events.
    in.world().send(&in.h().get("List"), "SetScrollingEnabled", false);
    const Vec2 item0 = UiInput::screen({-350, 0});
    in.drag(item0, item0 + Vec2{-200, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().e.pressed, &in.h().get("Item0"));
    EXPECT_EQ(seen.back().phase, DragPhase::End);
}

TEST_F(ScrollDrag, APressThatBecomesADragIsNoTapOfTheButtonUnderIt) {
    // The content follows the finger, so the release at x 150 is again over the same button. Only
    // the drag keeps this from counting as a tap, so the journal holds just the begin and end
    // calls.
    const Vec2 button = UiInput::screen({250, 0});
    in.drag(button, button + Vec2{-100, 0});
    EXPECT_EQ(journal(), (std::vector<std::string>{"L:object Item2", "L:object Item2"}));
    journal().clear();
    const Vec2 movedButton = button + Vec2{-100, 0};  // the content moved with the drag
    // A plain tap at the button's new place must work, which shows that the drag left no lasting
    // block on it.
    in.tap(movedButton);
    EXPECT_EQ(journal(), (std::vector<std::string>{"L:Ping"}));
}

TEST_F(ScrollDrag, DraggingTheScrollbarHandleScrollsTheContent) {
    auto* bar = in.h().get("Bar").get<Scrollbar>();
    // The handle is a third of the bar: at value 0 its centre is 1/6 of the way along.
    const float barLeft = -500, barLength = 1000;
    // The handle's centre starts at -500 + 1000 / 6, about -333. The handle fills a third of the
    // bar, leaving about 667 to travel, so a drag of 333 is half the way and gives value 0.5.
    const Vec2 handle = UiInput::screen({barLeft + barLength / 6, -300});
    in.drag(handle, handle + Vec2{barLength / 3, 0});
    EXPECT_NEAR(bar->value, 0.5f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.x, -1000, 0.5f) << "half of the 2000 the content can travel";
    EXPECT_TRUE(seen.empty()) << "moving the bar is no drag of the scroll view";
}

}  // namespace
}  // namespace aj::test
