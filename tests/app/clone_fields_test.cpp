// A clone copies every field the registry knows, for every registered type: each field is set
// to a value other than its default, the object is cloned, and every field is compared.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

/// Reads sample values the way the scene loader does; references resolve under "Ref".
class SampleContext final : public LoadContext {
public:
    SampleContext(World& w, GameObject& ref) : world_(w), ref_(ref) {}
    World& world() override { return world_; }
    void error(const std::string& m) override { errors.push_back(m); }
    // Runs at once instead of after loading: "Ref" and its child exist before a field is read. An
    // error raised while resolving is therefore already in `errors` when the test looks at it
    // after the read.
    void defer(std::function<void(LoadContext&)> resolve) override { resolve(*this); }
    // "Ref/Kid" loses its first four characters and "Kid" is looked up below Ref; a path that does
    // not start at Ref gives null.
    GameObject* resolvePath(std::string_view path) override {
        if (path == "Ref") return &ref_;
        return path.starts_with("Ref/") ? ref_.findPath(path.substr(4)) : nullptr;
    }
    std::vector<std::string> errors;

private:
    World& world_;
    GameObject& ref_;
};

// Tried in order until one reads and differs from the default. Fields of a structure of their
// own have a sample by name below.
const std::vector<nlohmann::json>& candidates() {
    // Both true and false are listed because only one of them can differ from a bool's default.
    static const std::vector<nlohmann::json> all = {
        7,
        2.5,
        true,
        false,
        "Ref",
        nlohmann::json::array({"Ref", "Ref/Kid"}),
        {1.5, 2.5, 3.5},
        {1.5, 2.5},
        "#12345678",
        "Foreground",
        "sample",
        nlohmann::json::array({"Ref"}),
        nlohmann::json::array({7, 8}),
        nlohmann::json::array({2.5, 3.5}),
        nlohmann::json::array({"sample", "other"}),
        nlohmann::json::array({{1.5, 2.5, 3.5}}),
    };
    return all;
}

const std::map<std::string, nlohmann::json>& byName() {
    // Keys are the type name, a dot and the field name, as the test builds them. A sample here is
    // tried before the general ones.
    static const std::map<std::string, nlohmann::json> samples = {
        {"Animator.bools", {{"walk", true}}},
        {"Animator.clips", nlohmann::json::parse(R"([{"name": "wave", "length": 1,
            "tracks": [{"path": ".", "property": "rotation", "keys": [[0, 0], [1, 20]]}]}])")},
        {"Button.onClick", nlohmann::json::parse(R"([{"target": "Ref", "method": "Ping"}])")},
        {"Scrollbar.onValueChanged", nlohmann::json::parse(R"([{"target": "Ref", "method": "Ping"}])")},
        {"ScrollRect.onBeginDrag", nlohmann::json::parse(R"([{"target": "Ref", "method": "Ping"}])")},
        {"ScrollRect.onDrag", nlohmann::json::parse(R"([{"target": "Ref", "method": "Ping"}])")},
        {"ScrollRect.onEndDrag", nlohmann::json::parse(R"([{"target": "Ref", "method": "Ping"}])")},
    };
    return samples;
}

TEST(CloneFields, EveryRegisteredFieldOfEveryTypeReachesTheClone) {
    test::SceneHarness h;
    World& w = h.world();
    const Registry& registry = w.registry();
    // Inactive objects: nothing here wakes, so no component acts on the values.
    GameObject& ref = w.create("Ref");
    ref.setActive(false);
    w.create("Kid", &ref);
    // Ref carries one of each type that can be created, so a field that refers to a component
    // finds its kind there.
    for (const auto& type : registry.types())
        if (type->create) ref.addComponent(type->create());

    int checked = 0;
    for (const auto& type : registry.types()) {
        if (!type->create) continue;
        SCOPED_TRACE(type->name);
        GameObject& holder = w.create("Holder " + type->name);
        holder.setActive(false);
        Component& subject = holder.addComponent(type->create());
        // Never written to, so it holds the defaults, both for resetting a field between tries and
        // for telling whether a sample changed it.
        const std::unique_ptr<Component> fresh = type->create();
        SampleContext ctx(w, ref);
        for (const FieldInfo& f : type->fields) {
            const std::string key = type->name + "." + f.name;
            ASSERT_TRUE(f.same) << key << ": its value type needs == so clones can be checked";
            std::vector<nlohmann::json> tries;
            // The most specific samples go first: the one by name, then the field's own choices,
            // then the general list.
            if (auto it = byName().find(key); it != byName().end()) tries.push_back(it->second);
            for (const std::string& c : f.choices) tries.emplace_back(c);
            for (const auto& c : candidates()) tries.push_back(c);
            bool set = false;
            for (const auto& j : tries) {
                ctx.errors.clear();
                // Puts the default back before each try, so a sample that failed halfway leaves
                // nothing behind for the next one.
                f.copy(subject, *fresh);
                // A sample must read, raise no error and change the value. For a bool that
                // defaults to true, the sample true reads but changes nothing, so the loop goes on
                // to false.
                if (f.read(subject, j, ctx) && ctx.errors.empty() && !f.same(subject, *fresh)) {
                    set = true;
                    break;
                }
            }
            EXPECT_TRUE(set) << key << ": no sample gives it a value other than its default; add one";
        }
        // Cloned once per type, with all its fields set together. A field the clone misses keeps
        // its default and so differs from the subject.
        GameObject& copy = w.instantiate(holder);
        // Stops the test before the index below could reach into an empty list.
        ASSERT_EQ(copy.components().size(), 1u);
        const Component& cloned = *copy.components()[0];
        for (const FieldInfo& f : type->fields) {
            EXPECT_TRUE(f.same(subject, cloned)) << type->name << "." << f.name << " was not copied";
            ++checked;
        }
    }
    // Keeps the test from passing on an empty or nearly empty registry, where the loops would
    // compare next to nothing.
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace aj
