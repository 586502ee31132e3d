// Templates kept as prefab files: each instance is built afresh, its references point into
// itself, and a missing file gives nothing and one log line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/world.h"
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

TEST(PrefabInstances, InclusionIsBoundedAndACycleIsRefusedNamingItsChain) {
    SceneHarness h{{.extraTypes = registerProbe}};
    const auto prefabs = h.dataDir() / "assets" / "prefabs";
    std::filesystem::create_directories(prefabs);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(prefabs / (name + ".json")) << text;
    };
    // A chain of distinct prefabs one longer than allowed, a diamond (one prefab twice, no cycle),
    // and a cycle through three.
    for (int i = 1; i < 17; ++i)
        write("chain" + std::to_string(i), R"({"prefab": "chain)" + std::to_string(i + 1) + "\"}");
    write("chain17", R"({"name": "End"})");
    write("leaf", R"({"name": "Leaf"})");
    write("diamond", R"({"children": [{"prefab": "leaf"}, {"prefab": "leaf"}]})");
    write("a", R"({"children": [{"prefab": "b"}]})");
    write("b", R"({"children": [{"prefab": "c"}]})");
    write("c", R"({"prefab": "a"})");
    World world(h.world().registry(), {.assetsDir = h.dataDir() / "assets"});
    struct Case {
        const char* prefab;
        const char* says;  // empty: built
    };
    const Case cases[] = {
        {"chain2", ""},  // sixteen prefabs, chain2 to chain17
        {"chain1", "prefabs included more than 16 deep"},
        {"diamond", ""},
        {"a", "prefab cycle: a -> b -> c -> a"},
    };
    for (const Case& c : cases) {
        log().clearLines();
        GameObject* o = instantiatePrefab(world, PrefabRef{c.prefab});
        EXPECT_EQ(o != nullptr, !*c.says) << c.prefab;
        if (*c.says) {
            EXPECT_EQ(log().lines().size(), 1u) << c.prefab;
            EXPECT_TRUE(log().contains(c.says)) << c.prefab;
        }
    }
}

}  // namespace
}  // namespace aj::test
