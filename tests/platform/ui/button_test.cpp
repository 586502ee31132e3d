// Taps through the shared pointer: handlers by name and from code, replaced and added.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_input_kit.h"

namespace aj::test {
namespace {

// UiInput::screen turns canvas points into pixels: (884, 628) becomes (1024 + 884, 768 - 628) =
// (1908, 140), and the picture lands at (140, 140).
const Vec2 kPlay = UiInput::screen({884, 628});
const Vec2 kPicture = UiInput::screen({-884, 628});

TEST(ButtonHandlers, ReplacedAndAddedHandlersRunInOrder) {
    UiInput in;
    GameObject& listener = in.h().get("Listener");
    auto* button = in.h().get("Play").get<Button>();

    in.tap(kPlay);
    EXPECT_EQ(journal(), (std::vector<std::string>{"L:Ping"}));

    journal().clear();
    button->removeAllListeners();
    // The list is empty at this point, so Ping no longer runs. The callback is added between the
    // two listeners yet is expected last: listeners by name run first, in the order they were
    // added, then callbacks.
    button->addListener({&listener, "TakeInt", 3});
    int calls = 0;
    const int id = button->addCallback([&] {
        ++calls;
        journal().push_back("callback");
    });
    button->addListener({&listener, "TakeFloat", 0.5f});
    in.tap(kPlay);
    EXPECT_EQ(journal(), (std::vector<std::string>{"L:int 3", "L:float 0.500000", "callback"}));

    journal().clear();
    // The callback goes by the id addCallback returned, the listener by object and method name, so
    // TakeFloat on the same object stays. calls remains 1 from the tap before.
    button->removeCallback(id);
    button->removeListener(&listener, "TakeInt");
    in.tap(kPlay);
    EXPECT_EQ(journal(), (std::vector<std::string>{"L:float 0.500000"}));
    EXPECT_EQ(calls, 1);
}

TEST(ButtonHandlers, OnlyAPressAndReleaseOverTheButtonIsATap) {
    UiInput in;
    in.press(kPlay);
    in.release(kPicture);  // slid off before letting go
    in.press(kPicture);
    in.release(kPlay);  // came from elsewhere
    EXPECT_TRUE(journal().empty());
    in.h().get("Play").get<Button>()->interactable = false;
    in.tap(kPlay);
    EXPECT_TRUE(journal().empty());
}

TEST(EventSystemState, KnowsTheSelectedControlAndWhatIsUnderThePointer) {
    UiInput in;
    EventSystem* es = EventSystem::current(in.world());
    ASSERT_NE(es, nullptr);
    in.press(kPlay);
    EXPECT_TRUE(es->isPointerOverControl());
    EXPECT_TRUE(in.h().get("Play").get<Button>()->isPressed());
    in.release(kPlay);
    // The selection outlasts the release that ended the press.
    EXPECT_EQ(es->currentSelectedGameObject(), &in.h().get("Play"));
    in.move(kPicture);
    EXPECT_FALSE(es->isPointerOverControl()) << "a plain image is the game's";
    EXPECT_TRUE(es->isPointerOverGameObject());
    // Screen (5, 760) is canvas (-1019, 8), where the fixture has neither a control nor an image.
    in.move({5, 760});
    EXPECT_FALSE(es->isPointerOverGameObject());
    // The game still sees every press, UI or not.
    in.press(kPlay);
    EXPECT_TRUE(in.world().pointer().isHeld());
}

}  // namespace
}  // namespace aj::test
