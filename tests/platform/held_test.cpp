// Objects kept across frames by handle read as empty once destroyed, never as a stale pointer.
#include "platform/core/held.h"

#include <gtest/gtest.h>

#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(Held, ReadsEmptyFromTheDestroyCallOnAndNeverNamesTheObjectReusingItsSlot) {
    test::SceneHarness h{{.extraTypes = test::registerProbe}};
    World& w = h.world();
    GameObject& stamp = w.create("stamp");
    Held<GameObject> held = &stamp;
    Held<test::Probe> probe = &stamp.add<test::Probe>();
    Held<GameObject> none;
    EXPECT_EQ(held.get(), &stamp);
    EXPECT_EQ(probe->gameObject().name(), "stamp");
    GameObject* plain = held;  // stands where a raw pointer stood
    EXPECT_EQ(plain, &stamp);
    EXPECT_FALSE(none);

    w.destroy(stamp);
    EXPECT_EQ(held.get(), nullptr);  // already in the frame of the destroy call
    EXPECT_EQ(probe.get(), nullptr);
    h.frame();
    GameObject& next = w.create("next");  // may take the freed slot
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(probe.get(), nullptr);
    held = &next;
    EXPECT_EQ(held.get(), &next);
    held = nullptr;
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace aj
