/*
 * Builds a scene file or a single prefab instance in the world, all or nothing. A Loader first
 * holds back awakes, then creates objects recursively and applies their keys, while references
 * that may point to objects not built yet are queued. Once the whole tree stands the queue is
 * resolved, and only then are the awakes released. Errors are collected instead of stopping the
 * work, so one run can report several; if there are any, the top objects are destroyed again.
 * Scenes also get their text names checked before waking.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/bounded_read.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace aj {

using nlohmann::json;

namespace {

// Far beyond the game's own scenes (a few levels of objects, a few hundred of them), low enough
// that no file can take the loader's recursion past the stack.
constexpr int kMaxObjectDepth = 64;
constexpr int kMaxPrefabDepth = 16;
constexpr size_t kMaxObjects = 100'000;

// The depth test comes before the parse, so a deeply nested text is refused without being parsed.
// On failure the result is empty and the reason is in error.
std::optional<json> parseJson(const std::string& text, const std::string& file, std::string& error) {
    if (!jsonNestsWithin(text, kMaxJsonDepth)) {
        error = file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // syntax, and numbers out of range (1e999)
        error = file + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the search text
    // is not expanded again and the loop ends. Replacing "a" by "aa" in "aba" gives "aabaa". The
    // search text must not be empty.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Serves a single load: the errors, queued references and counters are not reset for a second one.
// The current object, component and field form a context that error() and defer() read, so the
// code that walks the file must keep them up to date.
class Loader final : public LoadContext {
public:
    Loader(World& w, std::string file) : world_(w), file_(loggable(file)) {}

    World& world() override { return world_; }

    // Only records the message and returns, so callers must leave or skip the bad part themselves.
    // With all parts set, a line reads "file: object path: Type.field: message".
    void error(const std::string& message) override {
        std::string where = file_;
        if (current_) where += ": " + current_->path();
        if (!field_.empty()) where += ": " + field_;
        errors_.push_back(where + ": " + message);
    }

    // Stores the context beside the callback, because by the time it runs the walk has moved on to
    // other objects and fields.
    void defer(std::function<void(LoadContext&)> resolve) override {
        deferred_.push_back({current_, component_, field_, std::move(resolve)});
    }

    // Paths starting with "./", ".." or "#", and "." itself, are looked up from the current
    // object. Others start at a root: "Desk/Lamp/Bulb" splits into the head "Desk" and the rest
    // "Lamp/Bulb". The first root with the head's name decides, even when the rest is not found
    // below it.
    GameObject* resolvePath(std::string_view path) override {
        if (path.empty()) return nullptr;
        if (path == "." || path.starts_with("./") || path.starts_with("..") || path.starts_with("#"))
            return current_ ? current_->findPath(path) : nullptr;
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // This load's own top objects come first, so an older root of the same name cannot take
        // their place.
        for (GameObject* r : created_)
            if (r->name() == head) return rest.empty() ? r : r->findPath(rest);
        for (GameObject* r : world_.roots())  // persistent objects from earlier scenes
            if (r->name() == head) return rest.empty() ? r : r->findPath(rest);
        return nullptr;
    }

    /// Every error of the file, a JSON one of any kind too, is a load failure that leaves
    /// nothing of the file behind.
    std::optional<std::string> run(const std::filesystem::path& path) {
        try {
            return runUnguarded(path);
        } catch (const json::exception& e) {
            error(e.what());
        } catch (const std::exception& e) {
            error(e.what());
        }
        return discard();
    }

    /// One prefab instance under `parent`, woken once its references are resolved.
    GameObject* runPrefab(const std::string& name, GameObject* parent) {
        try {
            return runPrefabUnguarded(name, parent);
        } catch (const std::exception& e) {  // JSON errors of every kind among them
            error(e.what());
        }
        // The joined text is not needed here, as only the first error is logged. There is one,
        // since the handler has just added it, and discard() leaves errors_ intact.
        discard();
        log().warning(errors_.front());
        return nullptr;
    }

private:
    GameObject* runPrefabUnguarded(const std::string& name, GameObject* parent) {
        // Must be set before build(), which compares each parent with it to tell which objects are
        // the top ones to destroy on failure.
        topParent_ = parent;
        world_.holdAwakes();
        holding_ = true;
        // The name is wrapped as a scene entry would give it, so the cycle and depth checks of
        // buildPrefab() apply here too.
        GameObject* o = build(json{{"prefab", name}}, parent);
        // The loop walks deferred_ itself, so a callback must not defer again: growing the vector
        // would invalidate the iteration.
        for (auto& d : deferred_) {
            current_ = d.object;
            field_ = d.field;
            d.resolve(*this);
        }
        current_ = nullptr;
        field_.clear();
        if (!errors_.empty() || !o) {
            // Guarantees that errors_.front() below exists even if the build returned nothing
            // without a message.
            if (errors_.empty()) error("prefab '" + name + "' could not be built");
            discard();
            log().warning(errors_.front());
            return nullptr;
        }
        holding_ = false;
        world_.releaseAwakes(true);
        return o;
    }

    // Undoes a load and returns its errors as text, at most eight of them: with 11 errors, eight
    // lines and then "(3 more)". The hold is ended before the objects are destroyed.
    std::optional<std::string> discard() {
        if (holding_) world_.releaseAwakes(false);
        holding_ = false;
        for (GameObject* o : created_) world_.destroy(*o);
        created_.clear();
        std::string all;
        for (size_t i = 0; i < errors_.size() && i < 8; ++i) all += (i ? "\n" : "") + errors_[i];
        if (errors_.size() > 8) all += "\n(" + std::to_string(errors_.size() - 8) + " more)";
        return all;
    }

    std::optional<std::string> runUnguarded(const std::filesystem::path& path) {
        std::string text, err;
        // Failures up to the hold below return directly, since no object exists yet and there is
        // nothing to undo.
        if (auto e = readTextFile(path, read_cap::kScene, text)) return e;
        auto doc = parseJson(text, file_, err);
        if (!doc) return err;
        if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
            return file_ + ": expected an object with an \"objects\" list";

        // Kept local until the load has succeeded, so a failed one leaves the world's scene paths
        // as they were.
        std::unordered_map<std::string, std::vector<Vec3>> paths;
        if (doc->contains("paths")) readPaths((*doc)["paths"], paths);

        world_.holdAwakes();
        holding_ = true;
        // The results are ignored because a failed object has left its error behind, and the
        // remaining ones are still built to find further errors.
        for (const auto& def : (*doc)["objects"]) build(def, nullptr);
        for (auto& d : deferred_) {
            // Brings back the context of the time of defer(), so relative paths start at the
            // object that owns the reference and an error names its field.
            current_ = d.object;
            field_ = d.field;
            d.resolve(*this);
        }
        current_ = nullptr;
        field_.clear();

        if (!errors_.empty()) return discard();
        // Runs only on a load without errors. A bad name found here is a warning and does not undo
        // the scene.
        for (GameObject* o : created_) checkNames(*o);
        world_.setScenePaths(std::move(paths));
        // Cleared before the release: should something throw while objects wake, discard() must
        // not end the same hold twice.
        holding_ = false;
        world_.releaseAwakes(true);
        return std::nullopt;
    }

    struct Deferred {
        GameObject* object;
        Component* component;
        std::string field;
        std::function<void(LoadContext&)> resolve;
    };

    void readPaths(const json& j, std::unordered_map<std::string, std::vector<Vec3>>& out) {
        if (!j.is_object()) return error("\"paths\" must map names to lists of points");
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::vector<Vec3> pts;
            if (!FieldCodec<std::vector<Vec3>>::read(pts, it.value(), *this)) continue;
            out[it.key()] = std::move(pts);
        }
    }

    // Fills the placeholders in the raw text before it is parsed, so they can stand anywhere in
    // the file, keys included.
    bool loadPrefab(const std::string& name, const json& with, json& out) {
        std::string text;
        const auto path = world_.def().assetsDir / "prefabs" / (name + ".json");
        if (auto e = readTextFile(path, read_cap::kPrefab, text))
            return error("prefab '" + loggable(name) + "': " + *e), false;
        if (with.is_object())
            for (auto it = with.begin(); it != with.end(); ++it) {
                // A string goes in without quotes, anything else as its JSON text. With {"count":
                // 3, "label": "Tea"}, ${count} becomes 3 and "${label}" becomes "Tea". Keys are
                // handled one after another, so a value may itself hold the placeholder of a later
                // key.
                const std::string value = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
                replaceAll(text, "${" + it.key() + "}", value);
                // Values repeated through the text must not grow it without bound.
                if (text.size() > read_cap::kPrefab)
                    return error("prefab '" + loggable(name) + "' grows past " + std::to_string(read_cap::kPrefab) +
                                 " bytes with its \"with\" values"),
                           false;
            }
        std::string err;
        auto doc = parseJson(text, path.string(), err);
        if (!doc) return error(err), false;
        if (!doc->is_object()) return error("prefab '" + loggable(name) + "' must hold one object"), false;
        out = std::move(*doc);
        return true;
    }

    // Returns null when the object was refused. Only depth and object count are limited here; a
    // prefab entry is passed on first and counted when its file's object comes back through this
    // method.
    GameObject* build(const json& def, GameObject* parent) {
        if (!def.is_object()) {
            error("every object must be a JSON object");
            return nullptr;
        }
        if (depth_ >= kMaxObjectDepth) {
            // Reported once per load, or a wide tree would repeat the same error for each object
            // at that depth.
            if (!tooDeep_) error("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            tooDeep_ = true;
            return nullptr;
        }
        if (def.contains("prefab")) return buildPrefab(def, parent);
        if (++objects_ > kMaxObjects) {
            // Only the first object over the limit, number 100001, reports it; the later ones are
            // dropped silently.
            if (objects_ == kMaxObjects + 1) error("more than " + std::to_string(kMaxObjects) + " objects");
            return nullptr;
        }
        // A name that is not a string makes value() throw, which ends the whole load through the
        // handlers in run() or runPrefab().
        std::string name = def.value("name", std::string("object"));
        GameObject& o = world_.create(name, parent);
        if (parent == topParent_) created_.push_back(&o);  // at once: a failure further on must find it
        ++depth_;
        applyProperties(o, def, false);
        --depth_;
        return &o;
    }

    /// An instance of a prefab file, which may hold instances of others, but never itself.
    GameObject* buildPrefab(const json& def, GameObject* parent) {
        if (!def["prefab"].is_string()) return error("\"prefab\" must name a prefab"), nullptr;
        const std::string name = def["prefab"].get<std::string>();
        // prefabs_ holds just the chain being built, so two siblings may use the same prefab,
        // while A holding B holding A is refused as "A -> B -> A".
        if (std::find(prefabs_.begin(), prefabs_.end(), name) != prefabs_.end()) {
            std::string chain;
            for (const std::string& p : prefabs_) chain += loggable(p) + " -> ";
            return error("prefab cycle: " + chain + loggable(name)), nullptr;
        }
        // Needed beside the object depth: a prefab whose top object is again a prefab adds a link
        // to this chain without raising depth_.
        if (prefabs_.size() >= kMaxPrefabDepth)
            return error("prefabs included more than " + std::to_string(kMaxPrefabDepth) + " deep"), nullptr;
        json prefab;
        if (!loadPrefab(name, def.value("with", json{}), prefab)) return nullptr;
        prefabs_.push_back(name);
        GameObject* o = build(prefab, parent);
        prefabs_.pop_back();
        if (!o) return nullptr;
        ++depth_;
        // The entry's own keys come after the file's and so win over them; overrides come last and
        // win over both.
        applyProperties(*o, def, true);
        if (def.contains("override")) applyOverrides(*o, def["override"]);
        --depth_;
        return o;
    }

    /// Keys are applied in a fixed order (own components before children), whatever the file's order.
    void applyProperties(GameObject& o, const json& def, bool instance) {
        GameObject* saved = current_;
        // The previous object is put back at the end, because building children re-enters this
        // method and later errors must name the parent again.
        current_ = &o;
        static const char* kKnown[] = {"name",  "tag",        "active",   "position", "rotation",
                                       "scale", "components", "children", "comment"};
        for (auto it = def.begin(); it != def.end(); ++it) {
            const std::string& k = it.key();
            const bool known = std::find(std::begin(kKnown), std::end(kKnown), k) != std::end(kKnown);
            if (!known && !(instance && (k == "prefab" || k == "with" || k == "override")))
                error("unknown key '" + k + "'");
        }
        if (auto it = def.find("name"); it != def.end()) {
            if (it->is_string()) o.setName(it->get<std::string>());
            else error("\"name\" must be a text");
        }
        if (auto it = def.find("tag"); it != def.end()) {
            if (it->is_string()) o.setTag(it->get<std::string>());
            else error("\"tag\" must be a text");
        }
        if (auto it = def.find("active"); it != def.end()) {
            bool a = true;
            if (FieldCodec<bool>::read(a, *it, *this)) o.setActive(a);
        }
        if (auto it = def.find("position"); it != def.end()) {
            Vec3 p = o.localPosition();
            // The three floats are written through a pointer to x, so this relies on x, y and z
            // lying next to each other in Vec3.
            if (readFloats(*it, &p.x, 3, *this)) o.setLocalPosition(p);
        }
        if (auto it = def.find("rotation"); it != def.end()) {
            Vec3 r = o.localEulerAngles();
            // A single number turns about z alone: 90 keeps x and y and sets z to 90. The test
            // below then skips the list reader.
            if (it->is_number()) r.z = it->get<float>();
            if (it->is_number() || readFloats(*it, &r.x, 3, *this)) o.setLocalEulerAngles(r);
        }
        if (auto it = def.find("scale"); it != def.end()) {
            Vec3 sc = o.localScale();
            if (readFloats(*it, &sc.x, 3, *this)) o.setLocalScale(sc);
        }
        if (auto it = def.find("components"); it != def.end()) addComponents(o, *it, instance);
        if (auto it = def.find("children"); it != def.end()) {
            if (!it->is_array()) error("\"children\" must be a list");
            else
                for (const auto& c : *it) build(c, &o);
        }
        current_ = saved;
    }

    void applyOverrides(GameObject& root, const json& overrides) {
        if (!overrides.is_object()) return error("\"override\" must map object paths to changes");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            // The empty path means the instance's own root. Each path is looked up in the tree as
            // earlier changes left it, children added by the entry included.
            GameObject* target = it.key().empty() ? &root : root.findPath(it.key());
            if (!target) {
                error("override path '" + it.key() + "' names no object of the prefab");
                continue;
            }
            applyProperties(*target, it.value(), true);
        }
    }

    void checkNames(const GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->type()) continue;
            NameCheck check(*c, file_);
            for (const auto& f : c->type()->nameChecks) f(*c, check);
        }
        for (const GameObject* child : o.children()) checkNames(*child);
    }

    /// On a prefab instance, a component entry whose type the object already has changes that one.
    void addComponents(GameObject& o, const json& list, bool mayReuse) {
        if (!list.is_array()) return error("\"components\" must be a list");
        for (const auto& def : list) {
            if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
                error("every component needs a \"type\"");
                continue;
            }
            const std::string type = def["type"].get<std::string>();
            const TypeInfo* info = world_.registry().find(type);
            // An abstract type is registered without a create function, so naming one is reported
            // as unknown too.
            if (!info || !info->create) {
                error("unknown component type '" + type + "'");
                continue;
            }
            Component* c = nullptr;
            // The search does not stop at a match, so of several components of this type the last
            // one is changed. On a plain object each entry adds a new component instead.
            if (mayReuse)
                for (auto& existing : o.components())
                    if (existing->type() == info) c = existing.get();
            if (!c) c = &o.addComponent(info->create());
            for (auto it = def.begin(); it != def.end(); ++it) {
                if (it.key() == "type") continue;
                field_ = type + "." + it.key();
                // Handled before the registered fields, so a type's own field called "enabled"
                // would not be reached from a file.
                if (it.key() == "enabled") {
                    bool e = true;
                    if (FieldCodec<bool>::read(e, it.value(), *this)) c->setEnabled(e);
                } else if (const FieldInfo* f = info->field(it.key())) {
                    // A field set again (a prefab override) drops the references of its first
                    // value: they point into storage the new value replaces.
                    std::erase_if(deferred_, [&](const Deferred& d) { return d.component == c && d.field == field_; });
                    // Set just for the read, so that references deferred in it are tagged with
                    // this component and a later override can find and drop them.
                    component_ = c;
                    // The returned flag is not looked at: a codec has to report a bad value
                    // through error() for the load to fail.
                    f->read(*c, it.value(), *this);
                    component_ = nullptr;
                } else {
                    error("unknown field");
                }
                field_.clear();
            }
        }
    }

    World& world_;
    std::string file_;
    GameObject* current_ = nullptr;
    Component* component_ = nullptr;
    std::string field_;
    std::vector<GameObject*> created_;
    std::vector<Deferred> deferred_;
    std::vector<std::string> errors_;
    // True while this loader owes the world a releaseAwakes() call.
    bool holding_ = false;
    // Stays null for a scene, whose top objects have no parent.
    GameObject* topParent_ = nullptr;  ///< where the file's (or the prefab's) own roots go
    int depth_ = 0;                    ///< objects above the one being built
    bool tooDeep_ = false;
    size_t objects_ = 0;
    std::vector<std::string> prefabs_;  ///< the prefabs being built, outermost first
};

}  // namespace

std::optional<std::string> loadSceneFile(World& world, const std::filesystem::path& file) {
    Loader loader(world, file.string());
    return loader.run(file);
}

}  // namespace aj

namespace aj {

// An empty reference gives null without a log line, since naming no prefab is not an error.
GameObject* instantiatePrefab(World& world, const PrefabRef& prefab, GameObject* parent) {
    if (!prefab) return nullptr;
    Loader loader(world, "prefab " + prefab.name);
    return loader.runPrefab(prefab.name, parent);
}

}  // namespace aj
