// Objects kept across frames by handle read as empty once destroyed, never as a stale pointer.
#include "platform/core/held.h"

#include <gtest/gtest.h>

#include <fstream>

#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

// Checks that Held can stand in for a raw pointer and turns empty when its object is destroyed.
// The first test follows handles to an object and to its component through destruction, possible
// reuse of the slot, and reassignment. The second loads handles from a scene file and clones their
// owner, to see which object each copy refers to.
TEST(Held, ReadsEmptyFromTheDestroyCallOnAndNeverNamesTheObjectReusingItsSlot) {
    test::SceneHarness h{{.extraTypes = test::registerProbe}};
    World& w = h.world();
    GameObject& stamp = w.create("stamp");
    Held<GameObject> held = &stamp;
    Held<test::Probe> probe = &stamp.add<test::Probe>();
    Held<GameObject> none;
    EXPECT_EQ(held.get(), &stamp);
    EXPECT_EQ(probe->gameObject().name(), "stamp");
    // Converts without a cast. The plain pointer is not cleared on destruction, so it must not be
    // used after the destroy call below.
    GameObject* plain = held;  // stands where a raw pointer stood
    EXPECT_EQ(plain, &stamp);
    EXPECT_FALSE(none);

    w.destroy(stamp);
    EXPECT_EQ(held.get(), nullptr);  // already in the frame of the destroy call
    EXPECT_EQ(probe.get(), nullptr);
    // Finishes the destruction, so the slot can be free before the next object is created.
    h.frame();
    GameObject& next = w.create("next");  // may take the freed slot
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(probe.get(), nullptr);
    // An emptied handle can be pointed at a new object and works again.
    held = &next;
    EXPECT_EQ(held.get(), &next);
    held = nullptr;
    EXPECT_FALSE(held);
}

/// Scene fields held by handle.
class Keeper : public Component {
public:
    Held<GameObject> part;
    Held<test::Probe> probe;
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        // The names given here are the keys used in the scene file.
        t.field("part", &Self::part).field("probe", &Self::probe);
    }
};

TEST(Held, SceneFieldsReadAsPathsFollowIntoACloneAndGoEmptyWithTheirObject) {
    test::SceneHarness h{{.extraTypes = [](Registry& r) {
        test::registerProbe(r);
        r.add<Keeper>("Keeper");
    }}};
    World& w = h.world();
    const auto file = h.dataDir() / "held.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << R"({"objects": [
      {"name": "Other", "components": [{"type": "Probe"}]},
      {"name": "Template", "components": [{"type": "Keeper", "part": "./Part", "probe": "Other"}],
       "children": [{"name": "Part"}]}]})";
    // A returned value means the load failed.
    ASSERT_FALSE(w.loadFileNow(file, "held").has_value());
    GameObject& original = h.get("Template");
    Keeper& keeper = *original.get<Keeper>();
    EXPECT_EQ(keeper.part.get(), original.child(0));
    EXPECT_EQ(keeper.probe.get(), h.get("Other").get<test::Probe>());

    GameObject& copy = w.instantiate(original);
    Keeper& copied = *copy.get<Keeper>();
    EXPECT_EQ(copied.part.get(), copy.child(0)) << "inside the template: the clone's own part";
    EXPECT_EQ(copied.probe.get(), keeper.probe.get()) << "outside: the same object";

    // The clone has its own Part and keeps it, but the Probe was shared, so destroying Other
    // empties the clone's handle too.
    w.destroy(*original.child(0));
    w.destroy(h.get("Other"));
    EXPECT_EQ(keeper.part.get(), nullptr);
    EXPECT_EQ(copied.probe.get(), nullptr);
    EXPECT_EQ(copied.part.get(), copy.child(0));
}

}  // namespace
}  // namespace aj
