#pragma once
// The world: every live scene object, the frame loop, scene loading, dispatch by name and the
// services a component reaches through it (time, random, routines, systems).
//
// One frame, in this order:
//   1. clocks advance; the pointer state of the frame is fixed
//   2. start() of components not started yet (creation order)
//   3. update() of every active, enabled component (creation order)
//   4. timed sequences whose wait is over resume (start order)
//   5. systems' afterUpdate (tweens advance; their update and completion calls run here), then
//      timed sequences waiting on a tween that ended resume
//   6. lateUpdate()
//   7. frame end: destroyed objects are freed (onDestroy), then a requested scene load runs
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/component_class.h"
#include "platform/core/function_ref.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_list.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
#include "platform/input/pointer.h"
#include "platform/sequence/routine.h"

namespace aj {

class Registry;
struct TypeInfo;

struct WorldDef {
    std::filesystem::path assetsDir = "assets";  ///< holds scenes/ and prefabs/
    uint64_t seed = 1;
    /// Wall-clock seconds since the epoch at the run's start; 0 takes the system clock. A replay
    /// sets the recorded one, so what reads the wall clock (a stored lock's end) decides the same.
    double wallClockStart = 0;
};

class World {
public:
    World(const Registry& registry, WorldDef def = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Registry& registry() const { return registry_; }
    const WorldDef& def() const { return def_; }
    /// Wall-clock seconds since the epoch now, advancing with the unscaled game clock.
    double wallClockNow() const;

    // --- objects
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// Deep copy of `original` and its subtree; references inside the copy point into the copy.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Frees the object and its subtree at frame end.
    void destroy(GameObject& object);
    /// Keeps a root object (and its subtree) alive across scene loads.
    void keepAcrossLoads(GameObject& object);
    GameObject* resolve(ObjectId id) const {  // inline: tweens resolve their object every frame
        if (!id.valid() || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        if (s.generation != id.generation || !s.object || s.object->destroyed_) return nullptr;
        return s.object.get();
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Changes whenever the tree's shape does: an object made or freed, given another parent,
    /// shown or hidden, a component added, enabled or disabled. Never the same for two shapes,
    /// in this world or any other, so what walks the tree may keep what it found while it holds.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged();
    /// First active object with this name, depth first in scene order.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Every live object, depth first in scene order (active or not).
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    size_t objectCount() const { return liveCount_; }

    // --- scenes
    SceneList& scenes() { return scenes_; }
    const std::string& currentScene() const { return currentScene_; }
    /// Loads at the end of this frame; unknown names are logged and ignored.
    void loadScene(const std::string& name);
    void loadScene(int position);
    /// Unloads and loads at once (start-up, tests). Returns the error text, if any.
    std::optional<std::string> loadSceneNow(const std::string& name);
    /// While `ready` answers no, a load asked for with loadScene waits and is tried again at each
    /// frame's end (a page whose pictures are still coming in). Unset, loads never wait.
    void holdLoadsUntil(std::function<bool()> ready) { loadsReady_ = std::move(ready); }
    /// Scene loads asked for with loadScene that failed in this run, and the last one's error.
    int failedLoads() const { return failedLoads_; }
    const std::string& lastLoadError() const { return lastLoadError_; }
    /// Loads a scene file by path at once, without unloading (fixtures).
    std::optional<std::string> loadFileNow(const std::filesystem::path& file, const std::string& sceneName);
    /// Named paths of the loaded scene (lists of world points).
    const std::vector<Vec3>* scenePath(std::string_view name) const;
    void setScenePaths(std::unordered_map<std::string, std::vector<Vec3>> paths) { paths_ = std::move(paths); }

    // --- the frame
    /// Runs one frame of `realSeconds`.
    void step(float realSeconds);
    /// Destroys every object, persistent ones too (app exit); onDestroy runs for each.
    void shutdown();
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Pointer& pointer() { return pointer_; }

    // --- dispatch by name
    /// Calls `method` on every component of `target` that has it, disabled ones too. The empty
    /// name calls nothing. False (and one log line per object and name) when none has it.
    bool send(GameObject* target, std::string_view method, const Arg& arg = {});
    /// Calls `method` on `target` after `seconds` of scaled time, unless it is gone by then.
    void invoke(GameObject& target, std::string_view method, float seconds, const Arg& arg = {});

    // --- systems: one per type, created on first use
    // Found by class number, so the many lookups of a frame index a table.
    template <class S>
    S& system() {
        if (S* found = findSystem<S>()) return *found;
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        addSystem(classId<S>(), std::move(s));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        const uint32_t id = classId<S>();
        return id < systems_.size() ? static_cast<S*>(systems_[id]) : nullptr;
    }

    /// While held, added components wait; release wakes them in order (scene loading: every
    /// awake of a file runs after all its objects and references exist).
    void holdAwakes();
    void releaseAwakes(bool run = true);

    // --- used by GameObject and Component
    void componentAdded(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void rootsChanged(GameObject& o, GameObject* oldParent);

private:
    // Moved objects, for the physics system's broad phase alone: GameObject lists them.
    friend class GameObject;
    friend class PhysicsSystem;
    /// From the first call on, the world lists every object whose world transform changes
    /// (a setter, a parent's change, a new parent), each once until taken.
    void trackMoves() { trackMoves_ = true; }
    /// Hands over the live objects listed since the last call, each once, and empties the list.
    void takeMovedObjects(FunctionRef<void(GameObject&)> fn);
    bool tracksMoves() const { return trackMoves_; }
    void objectMoved(GameObject& o) { moved_.push_back(o.id()); }

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    /// Not freed and not waiting to be: an object destroyed in an awake gets no start or update.
    static bool live(const Component* c);
    void addSystem(uint32_t id, std::unique_ptr<System> s);
    /// Every system's afterUpdate, in order.
    void runSystemPass();
    void track(Component& c);
    void awakeComponent(Component& c);
    void runStarts();
    void freeDestroyed();
    void freeObject(GameObject& o);
    void unloadScene();
    void performPendingLoad();
    GameObject& cloneTree(const GameObject& original, GameObject* parent,
                          std::unordered_map<const GameObject*, GameObject*>& map);

    const Registry& registry_;
    WorldDef def_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    Pointer pointer_;
    SceneList scenes_;
    std::string currentScene_;
    std::optional<std::string> pendingLoad_;
    std::function<bool()> loadsReady_;
    int failedLoads_ = 0;
    std::string lastLoadError_;
    std::unordered_map<std::string, std::vector<Vec3>> paths_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveCount_ = 0;
    std::vector<GameObject*> roots_;
    uint64_t structureVersion_ = 0;
    std::vector<Component*> updaters_;  // those with an update of their own, creation order
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> toStart_;
    std::vector<GameObject*> toDestroy_;
    uint64_t nextUid_ = 1;
    bool trackMoves_ = false;
    std::vector<ObjectId> moved_;
    int holdAwakes_ = 0;
    std::vector<Component*> heldAwakes_;

    std::vector<System*> systems_;  ///< by class number; null where none
    std::vector<std::unique_ptr<System>> systemOrder_;
    std::vector<std::unique_ptr<System>> addedDuringPass_;
    bool inSystemPass_ = false;
    std::unordered_set<std::string> reportedMisses_;
};

}  // namespace aj
