// Templates kept as prefab files: each instance is built afresh, its references point into
// itself, and a missing file gives nothing and one log line.
#include <gtest/gtest.h>

#include "platform/core/prefab.h"
#include "probe.h"
#include "support/scene_harness.h"

namespace aj::test {
namespace {

TEST(PrefabInstances, EachIsItsOwnAndAMissingOneIsNone) {
    SceneHarness h{{.assetsDir = fixturesDir() / "platform", .extraTypes = registerProbe}};
    GameObject& parent = h.world().create("Holder");
    GameObject* a = instantiatePrefab(h.world(), PrefabRef{"person"}, &parent);
    GameObject* b = instantiatePrefab(h.world(), PrefabRef{"person"});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(a->get<Probe>()->other, a->findPath("Body")) << "references point into the instance";
    EXPECT_EQ(b->get<Probe>()->other, b->findPath("Body"));
    EXPECT_TRUE(a->get<Probe>()->isAwake());

    const size_t before = h.world().objectCount();
    EXPECT_EQ(instantiatePrefab(h.world(), PrefabRef{"no_such_prefab"}), nullptr);
    EXPECT_EQ(instantiatePrefab(h.world(), PrefabRef{}), nullptr);
    h.frame();
    EXPECT_EQ(h.world().objectCount(), before) << "nothing left behind";
    EXPECT_TRUE(h.logContains("no_such_prefab"));
}

}  // namespace
}  // namespace aj::test
