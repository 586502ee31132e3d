// Every JSON error of a scene or prefab file, of whatever kind, is a load failure that leaves
// the world as it was: nothing of the broken file stays, nothing escapes as an exception.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/scene_list.h"
#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(JsonErrors, EveryKindIsALoadFailureThatLeavesTheSceneBefore) {
    struct Case {
        const char* what;
        std::string scene;
        // The scenes refer to it as "broken", the file name without its ending.
        std::string prefab;  // written as prefabs/broken.json when not empty
    };
    // 1e999 and -1e400 are well-formed JSON numbers but exceed what a double can hold, so they
    // fail on conversion and not on syntax. Several cases put a good object A first, so the
    // failure comes when part of the file has already been read.
    const Case cases[] = {
        {"a number out of range", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})", ""},
        {"a name that is not a text", R"({"objects": [{"name": 5}]})", ""},
        {"a syntax error after good objects", R"({"objects": [{"name": "A"}, {"name": )", ""},
        {"a field of the wrong type in the second object",
         R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "number": "three"}]}]})", ""},
        {"a prefab with a number out of range", R"({"objects": [{"name": "A"}, {"prefab": "broken"}]})",
         R"({"name": "P", "scale": -1e400})"},
        {"a prefab whose name is not a text", R"({"objects": [{"name": "A"}, {"prefab": "broken"}]})",
         R"({"name": ["P"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test processes running side by side out of each other's files.
        const auto assets = std::filesystem::temp_directory_path() / ("aj-json-errors-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "prefabs");
        // The stream is a temporary, closed and flushed at the end of the statement, so the file
        // is complete before anything loads it.
        if (!c.prefab.empty()) std::ofstream(assets / "prefabs" / "broken.json") << c.prefab;
        test::SceneHarness h{{.assetsDir = assets, .extraTypes = test::registerProbe}};
        std::ofstream(assets / "good.json") << R"({"objects": [{"name": "Before"}]})";
        // A scene that loads gives the world something to lose; its object count is the mark the
        // failed load is measured against.
        ASSERT_FALSE(h.world().loadFileNow(assets / "good.json", "good").has_value());
        const size_t objects = h.world().objectCount();

        std::ofstream(assets / "bad.json") << c.scene;
        std::optional<std::string> err;
        EXPECT_NO_THROW(err = h.world().loadFileNow(assets / "bad.json", "bad"));
        EXPECT_TRUE(err.has_value());
        // A frame passes before counting, so that work left over from the failed load would show
        // up too.
        h.frame();
        EXPECT_EQ(h.world().objectCount(), objects) << "nothing of the broken file stays";
        EXPECT_NE(h.world().find("Before"), nullptr);
        // Removing the folder each round keeps one case's broken.json from being found by the
        // next.
        std::filesystem::remove_all(assets);
    }
}

TEST(JsonErrors, TheSceneListRefusesNumbersOutOfRange) {
    const auto file =
        std::filesystem::temp_directory_path() / ("aj-json-index-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"scenes": [{"name": "A", "file": "a.json", "order": 1e999}]})";
    SceneList list;
    std::optional<std::string> err;
    // The assignment sits inside the macro so that an exception and a returned error are told
    // apart.
    EXPECT_NO_THROW(err = list.load(file));
    EXPECT_TRUE(err.has_value());
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace aj
