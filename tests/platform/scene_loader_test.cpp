/*
 * Loads small JSON scenes into a harness world and checks either the objects they build or the
 * error they return. Most tests pass their text to loadText, which writes it to a file and loads
 * that, while the prefab test loads a fixture from disk. A load returns an empty optional on
 * success and a message on failure. The Probe component is registered with every harness so that
 * scenes can name it as a type, and its journal shows whether any of its code ran.
 */
#include "platform/core/scene_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::Probe;

struct SceneLoaderTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = test::registerProbe}};
    // Each call overwrites the same scene.json, so the errors can be checked for that one name.
    // The temporary stream is closed at the end of its statement, which puts the text on disk
    // before the load reads it.
    std::optional<std::string> loadText(const std::string& text) {
        const auto file = h.dataDir() / "scene.json";
        std::filesystem::create_directories(h.dataDir());
        std::ofstream(file) << text;
        return h.world().loadFileNow(file, "scene");
    }
};

// The single numbers are short forms: rotation 45 is the angle about z, and scale 2 applies to all
// three axes.
TEST_F(SceneLoaderTest, ReadsTransformsFieldsReferencesAndPaths) {
    auto err = loadText(R"({"paths": {"belt": [[0, 0, 0], [1, 2, 0]]},
      "objects": [{"name": "Root", "position": [1, 2, 3], "rotation": 45, "scale": 2, "tag": "T",
        "components": [{"type": "Probe", "label": "x", "number": 3, "amount": 1.5, "flag": true,
                        "where": [1, 2, 3], "tint": "#FF000080", "other": "./Kid", "list": ["Root/Kid", "#0"]}],
        "children": [{"name": "Kid", "active": false}]}]})");
    ASSERT_FALSE(err.has_value()) << *err;
    GameObject& root = h.get("Root");
    EXPECT_EQ(root.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(root.localEulerAngles().z, 45);
    EXPECT_EQ(root.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(root.tag(), "T");
    const Probe* p = root.get<Probe>();
    EXPECT_EQ(p->number, 3);
    EXPECT_EQ(p->amount, 1.5f);
    EXPECT_TRUE(p->flag);
    // The last two digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->other, root.child(0));
    // "./Kid", "Root/Kid" and "#0" are three ways to write a reference, and here all of them lead
    // to Root's first child. The child is inactive, which must not keep it from being found.
    EXPECT_EQ(p->list, (std::vector<GameObject*>{root.child(0), root.child(0)}));
    EXPECT_FALSE(root.child(0)->activeSelf());
    ASSERT_NE(h.world().scenePath("belt"), nullptr);
    EXPECT_EQ(h.world().scenePath("belt")->size(), 2u);
}

TEST(SceneLoaderPrefabs, InstancesTakeParametersAndOverrides) {
    test::SceneHarness h{{.assetsDir = test::fixturesDir() / "platform", .extraTypes = test::registerProbe}};
    auto err = h.world().loadFileNow(test::fixturesDir() / "platform/prefab_scene.json", "prefabs");
    ASSERT_FALSE(err.has_value()) << *err;
    GameObject& a = h.get("Alice");
    EXPECT_EQ(a.get<Probe>()->label, "girl");
    EXPECT_EQ(a.localPosition(), (Vec3{3, 0, 0}));
    // The comparison is by address with the Body under Alice, so a reference that led to another
    // object of the same name would fail.
    EXPECT_EQ(a.get<Probe>()->other, a.findPath("Body"));
    EXPECT_FALSE(a.findPath("Body/Hat")->activeSelf());
    EXPECT_EQ(a.findPath("Body")->get<Probe>()->number, 9);
    EXPECT_EQ(h.get("Bob").get<Probe>()->label, "boy");
}

// All cases load into the same world one after another, so the zero object count after each
// failure also gives the next case an empty start.
TEST_F(SceneLoaderTest, ErrorsNameTheFileAndObjectAndLeaveNothingBehind) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text holds one mistake, and expected is only a fragment of the message. The misspelt
    // "positon" is the input being tested and must stay as it is. Where the fault lies in a child,
    // the message gives the path, as in "A/B".
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wobbler"}]}]})", "A: unknown component type 'Wobbler'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         "A: Probe.colour: unknown field"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "other": "Nowhere/X"}]}]}]})",
         "A/B: Probe.other: reference 'Nowhere/X' names no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": "three"}]}]})",
         "expected an integer"},
        {R"({"objects": [{"prefab": "missing_prefab"}]})", "prefab 'missing_prefab'"},
        {R"({"objects": [{"name": "A", "positon": [1, 2]}]})", "unknown key 'positon'"},
        {R"({"things": []})", "\"objects\""},
    };
    for (const auto& c : cases) {
        auto err = loadText(c.text);
        // This has to stop the test, because the lines below dereference err, which is undefined
        // for an empty optional.
        ASSERT_TRUE(err.has_value()) << c.text;
        EXPECT_NE(err->find("scene.json"), std::string::npos) << *err;
        EXPECT_NE(err->find(c.expected), std::string::npos) << *err;
        EXPECT_EQ(h.world().objectCount(), 0u) << c.text;
    }
}

TEST_F(SceneLoaderTest, NoAwakeRunsForAFileThatFailsToLoad) {
    // The journal is shared between tests, so entries left by an earlier one would make the final
    // check fail.
    test::journal().clear();
    // A is valid and stands before the faulty B. Its Awake may run only once the whole file has
    // been accepted, so the journal has to stay empty.
    auto err = loadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                        {"name": "B", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(err.has_value());
    EXPECT_TRUE(test::journal().empty());
}

}  // namespace
}  // namespace aj
