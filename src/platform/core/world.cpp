/*
 * Keeps a tree of objects and drives it frame by frame. step() sets the clock, then runs starts,
 * updates, the scheduler's timed tick, the systems, its signal tick and the late updates. Freeing
 * destroyed objects and loading a requested scene come last, so neither pulls objects out from
 * under those walks. create() and instantiate() place objects in slots addressed by index and
 * generation, and their components join the lists that step() walks. destroy() and loadScene()
 * only record a request, which the end of the frame carries out.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/core/bounded_read.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"

namespace aj {

namespace {
/// Routine owner key of delayed calls aimed at an object; never clashes with component uids.
uint64_t invokeOwner(ObjectId id) { return (1ull << 63) | (uint64_t(id.generation) << 32) | id.index; }

// Visits a parent before its children, siblings in list order. The walk goes by index and rereads
// the size, and asks for the children after fn has run, so objects that fn appends to the list are
// visited too.
void forEachDepthFirst(const std::vector<GameObject*>& list, const std::function<void(GameObject&)>& fn) {
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* o = list[i];
        fn(*o);
        forEachDepthFirst(o->children(), fn);
    }
}
}  // namespace

// random_ is seeded from def_, not from the parameter that was just moved away, so def_ has to be
// declared before random_ in the class.
World::World(const Registry& registry, WorldDef def) : registry_(registry), def_(std::move(def)), random_(def_.seed) {
    if (def_.wallClockStart <= 0) {  // whole milliseconds, as a record keeps it
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        // Dividing after the cast to double keeps the milliseconds: 1234 ms becomes 1.234 s.
        def_.wallClockStart = static_cast<double>(ms) / 1000.0;
    }
    slots_.push_back({});  // index 0 stays empty so a zero handle never resolves
    const auto index = def_.assetsDir / "scenes" / "index.json";
    // Without an index file the scene list simply stays empty; one that fails to load is logged
    // and the world is still built.
    if (std::filesystem::exists(index)) {
        if (auto err = scenes_.load(index)) log().error(*err);
    }
}

World::~World() { shutdown(); }

// systemOrder_ owns the systems in running order, while systems_ holds plain pointers by id.
// Adding id 3 to an empty table grows it to four entries, the first three null. The pointer is set
// before the check for a running pass, so a postponed system can already be looked up. The stable
// sort keeps systems of equal order in the order they were added.
void World::addSystem(uint32_t id, std::unique_ptr<System> s) {
    if (systems_.size() <= id) systems_.resize(id + 1, nullptr);
    systems_[id] = s.get();
    // One made while the systems take their turn (a click handler asking for one, say) joins them
    // from the next frame: the list they are walked from must not change under the walk.
    if (inSystemPass_) {
        addedDuringPass_.push_back(std::move(s));
        return;
    }
    systemOrder_.push_back(std::move(s));
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

void World::runSystemPass() {
    inSystemPass_ = true;
    for (auto& s : systemOrder_) s->afterUpdate(*this);
    inSystemPass_ = false;
    // Merged only once the walk is over; a system added during it gets its first afterUpdate in
    // the next frame.
    for (auto& s : addedDuringPass_) systemOrder_.push_back(std::move(s));
    if (!addedDuringPass_.empty())
        std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                         [](const auto& a, const auto& b) { return a->order() < b->order(); });
    addedDuringPass_.clear();
}

// ---------------------------------------------------------------- objects

void World::structureChanged() {
    // One counter serves every world in the program, so a version number remembered from one world
    // can never equal that of another.
    static std::atomic<uint64_t> versions{0};
    structureVersion_ = ++versions;
}

// Reuses the most recently freed slot, or grows the table. The generation rises with each use and
// skips 0 when it wraps: the first object in slot 5 gets generation 1, the next one 2, so an id
// kept from the first does not match the second. The object starts out as a root, and setParent
// then moves it below its parent.
GameObject& World::create(std::string name, GameObject* parent) {
    structureChanged();
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object.reset(new GameObject(*this, ObjectId{index, slot.generation}, std::move(name)));
    GameObject& o = *slot.object;
    ++liveCount_;
    roots_.push_back(&o);
    if (parent) o.setParent(parent, false);
    return o;
}

GameObject* resolveHeld(const World* w, ObjectId id) { return w ? w->resolve(id) : nullptr; }

// Keeps roots_ equal to the objects without a parent, once the parent of `o` has been changed. A
// null oldParent means it was a root until now. An object that was a root and still is one moves
// to the end of the list.
void World::rootsChanged(GameObject& o, GameObject* oldParent) {
    structureChanged();
    if (!oldParent) std::erase(roots_, &o);
    if (!o.parent()) roots_.push_back(&o);
}

// Marks the topmost ancestor rather than `o` itself, because unloadScene looks at the flag on
// roots only. The whole tree around `o` therefore survives a load.
void World::keepAcrossLoads(GameObject& o) {
    GameObject* root = &o;
    while (root->parent()) root = root->parent();
    root->persistent_ = true;
}

// Returns the first match in depth-first order, or null. Inactive objects and those already marked
// for destruction are passed over. The walk has no early exit, so each call costs a visit to every
// object.
GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEachDepthFirst(roots_, [&](GameObject& o) {
        if (!found && !o.destroyed_ && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachDepthFirst(roots_, [&](GameObject& o) {
        if (!found && !o.destroyed_ && o.activeInHierarchy() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachDepthFirst(roots_, [&](GameObject& o) {
        if (!o.destroyed_ && o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    forEachDepthFirst(roots_, [&](GameObject& o) {
        if (!o.destroyed_) fn(o);
    });
}

void World::takeMovedObjects(FunctionRef<void(GameObject&)> fn) {
    for (size_t i = 0; i < moved_.size(); ++i) {  // fn may move more objects: they join the walk
        GameObject* o = resolve(moved_[i]);
        if (!o) continue;  // destroyed: its slot's next object starts unlisted
        // Cleared before the call, so that an object which fn moves again can be listed again.
        o->moved_ = false;
        fn(*o);
    }
    moved_.clear();
}

// Gives a new component its uid, which is also the key its routines are cancelled by, and its
// registered type unless one is already set. It is awoken at once if its object is active, unless
// awakes are held; on an inactive object it waits for objectActivated.
void World::componentAdded(Component& c) {
    c.uid_ = nextUid_++;
    if (!c.type_) c.type_ = registry_.find(typeid(c));
    c.class_ = c.type_ ? &c.type_->cls : nullptr;
    track(c);
    if (holdAwakes_ > 0) heldAwakes_.push_back(&c);
    else if (c.owner_->activeInHierarchy()) awakeComponent(c);
}

void World::track(Component& c) {
    // A type the registry does not know may update: better called for nothing than never.
    if (!c.type_ || c.type_->hasUpdate) updaters_.push_back(&c);
    if (!c.type_ || c.type_->hasLateUpdate) lateUpdaters_.push_back(&c);
}

void World::holdAwakes() { ++holdAwakes_; }

// Holds nest, and only the outermost release acts on the list. With `run` false the held
// components are dropped from it without being awoken.
void World::releaseAwakes(bool run) {
    if (--holdAwakes_ > 0) return;
    std::vector<Component*> list;
    // Emptied before the first awake, so components added by these awakes do not grow the list
    // being walked.
    list.swap(heldAwakes_);
    if (!run) return;
    for (Component* c : list)
        if (!c->destroyed_ && c->owner_->activeInHierarchy()) awakeComponent(*c);
}

void World::awakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the call, so that an awake which leads back here does not run a second time.
    c.awoken_ = true;
    c.awake();
    // Checked again because awake may have disabled or destroyed the component or deactivated its
    // object.
    if (c.enabled_ && c.owner_->activeInHierarchy() && !c.destroyed_) c.onEnable();
    // Queued even when disabled: runStarts leaves it in the list until it is enabled and its
    // object active.
    toStart_.push_back(&c);
}

void World::objectActivated(GameObject& o) {
    // Components of a subtree that becomes active are awoken now and started next frame.
    std::vector<Component*> list;
    // Gathered before anything is awoken, since an awake or onEnable may add components or
    // children to the objects being walked.
    forEachDepthFirst({&o}, [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components_) list.push_back(c.get());
    });
    for (Component* c : list) {
        if (!c->awoken_) awakeComponent(*c);
        else if (c->enabled_) c->onEnable();
    }
}

void World::objectDeactivated(GameObject& o) {
    forEachDepthFirst({&o}, [&](GameObject& g) {
        for (auto& c : g.components_)
            if (c->awoken_ && c->enabled_ && !c->destroyed_) c->onDisable();
    });
}

// Copies objects without their components and records each original with its copy in `map`, which
// instantiate uses to place components and redirect references.
GameObject& World::cloneTree(const GameObject& original, GameObject* parent,
                             std::unordered_map<const GameObject*, GameObject*>& map) {
    GameObject& copy = create(original.name(), nullptr);
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    copy.localPosition_ = original.localPosition_;
    copy.localEuler_ = original.localEuler_;
    copy.localScale_ = original.localScale_;
    if (parent) copy.setParent(parent, false);
    copy.refreshActiveInHierarchy();
    map[&original] = &copy;
    for (const GameObject* child : original.children()) cloneTree(*child, &copy, map);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    std::unordered_map<const GameObject*, GameObject*> map;
    GameObject& root = cloneTree(original, nullptr, map);
    if (parent) root.setParent(parent, false);
    root.refreshActiveInHierarchy();

    // Copy components without waking them, then remap references, then wake them in order.
    std::vector<Component*> copies;
    std::vector<const GameObject*> order;
    forEachDepthFirst({const_cast<GameObject*>(&original)}, [&](GameObject& g) { order.push_back(&g); });
    for (const GameObject* from : order) {
        GameObject* to = map[from];
        for (const auto& c : from->components_) {
            if (!c->type_ || !c->type_->clone) {
                log().warning("cannot copy component of " + from->path() + ": its type is not registered");
                continue;
            }
            auto copy = c->type_->clone(*c);
            copy->owner_ = to;
            copy->type_ = c->type_;
            copy->class_ = c->class_;
            copy->enabled_ = c->enabled_;
            copies.push_back(copy.get());
            to->components_.push_back(std::move(copy));
        }
    }
    // References into the copied tree are turned towards the copy, others stay as they are. If a
    // Desk component points to its child Lamp, the copy points to the copied Lamp; a pointer to a
    // Camera elsewhere still means that same Camera.
    Remap remap;
    remap.object = [&map](GameObject* o) -> GameObject* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    remap.component = [&map](Component* c) -> Component* {
        auto it = map.find(&c->gameObject());
        if (it == map.end()) return c;
        const auto& src = c->gameObject().components();
        for (size_t i = 0; i < src.size(); ++i)
            if (src[i].get() == c && i < it->second->components().size()) return it->second->components()[i].get();
        return c;
    };
    // Runs after the last component is copied, because a field may refer to one that comes later
    // in the tree.
    for (Component* copy : copies) {
        for (const auto& f : copy->type_->fields) f.remap(*copy, remap);
    }
    // Every copy has its uid and its place in the update lists before the first awake, so an awake
    // can already work with its fellow copies.
    for (Component* copy : copies) {
        copy->uid_ = nextUid_++;
        track(*copy);
    }
    for (Component* copy : copies) {
        if (copy->owner_->activeInHierarchy()) awakeComponent(*copy);
    }
    return root;
}

// Only marks the subtree and queues it; the memory stays valid until freeDestroyed. A second call
// on the same object does nothing.
void World::destroy(GameObject& o) {
    if (o.destroyed_) return;
    forEachDepthFirst({&o}, [&](GameObject& g) {
        if (g.destroyed_) return;
        g.destroyed_ = true;
        toDestroy_.push_back(&g);
    });
}

// Says goodbye to an object without releasing its memory. onDisable comes before onDestroy, and a
// component that never awoke gets neither. Then the routines of its components and the delayed
// calls aimed at it are cancelled, and the systems drop their references while the object still
// exists.
void World::freeObject(GameObject& o) {
    std::vector<Component*> list;  // an onDestroy may add components
    for (auto& c : o.components_) list.push_back(c.get());
    for (Component* c : list) {
        if (c->awoken_ && !c->destroyed_) {
            if (c->enabled_ && o.activeInHierarchy()) c->onDisable();
            c->onDestroy();
        }
        c->destroyed_ = true;
    }
    for (auto& c : o.components_) {
        c->destroyed_ = true;
        scheduler_.cancel(c->uid_);
    }
    scheduler_.cancel(invokeOwner(o.id()));
    for (auto& s : systemOrder_) s->onObjectDestroyed(o);
}

// Works in rounds until an onDestroy no longer queues anything. Within a round the callbacks run
// first, then the dead components leave the update and start lists, then the objects are unlinked,
// and only then is memory released.
void World::freeDestroyed() {
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(toDestroy_);
        structureChanged();
        for (GameObject* o : batch) freeObject(*o);  // onDestroy may destroy more: next round
        // Collected after the callbacks, so components added by an onDestroy are included.
        std::unordered_set<Component*> dead;
        for (GameObject* o : batch)
            for (auto& c : o->components_) dead.insert(c.get());
        std::erase_if(updaters_, [&](Component* c) { return dead.count(c) != 0; });
        std::erase_if(lateUpdaters_, [&](Component* c) { return dead.count(c) != 0; });
        std::erase_if(toStart_, [&](Component* c) { return dead.count(c) != 0; });
        // Children before parents, so every parent still exists while a child detaches.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            GameObject* o = *it;
            // Only a surviving parent needs its child list corrected; a destroyed one goes away
            // together with its list.
            if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
            if (!o->parent_) std::erase(roots_, o);
        }
        // A separate loop, because the unlinking above reads parents that this one frees.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            const ObjectId id = (*it)->id();
            slots_[id.index].object.reset();
            freeSlots_.push_back(id.index);
            --liveCount_;
        }
    }
}

// ---------------------------------------------------------------- frame

bool World::live(const Component* c) { return !c->destroyed_ && !c->owner_->destroyed_; }

// Starts each component once, when it is enabled and its object active. Those not ready yet stay
// queued for a later pass.
void World::runStarts() {
    // Components added during these starts are started in the same pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (c->started_ || !live(c)) continue;
        if (!c->enabled_ || !c->owner_->activeInHierarchy()) continue;
        c->started_ = true;
        c->start();
    }
    std::erase_if(toStart_, [](Component* c) { return c->started_ || c->destroyed_; });
}

void World::step(float realSeconds) {
    time_.frame += 1;
    time_.unscaledDeltaTime = realSeconds;
    // With timeScale 0.5, a real frame of 0.02 s advances scaled time by 0.01 s.
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.unscaledTime += realSeconds;
    time_.time += time_.deltaTime;
    scheduler_.setClock({time_.time, time_.unscaledTime, time_.frame});
    pointer_.beginFrame();

    runStarts();
    // The count is fixed beforehand, so components added by an update wait for the next frame.
    // Entries leave during freeDestroyed, after both walks.
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && live(c) && c->enabled_ && c->owner_->activeInHierarchy()) c->update();
    }
    scheduler_.tick({time_.time, time_.unscaledTime, time_.frame});
    runSystemPass();
    scheduler_.tickSignals({time_.time, time_.unscaledTime, time_.frame});
    const size_t m = lateUpdaters_.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && live(c) && c->enabled_ && c->owner_->activeInHierarchy()) c->lateUpdate();
    }
    freeDestroyed();
    performPendingLoad();
}

// ---------------------------------------------------------------- dispatch

bool World::send(GameObject* target, std::string_view method, const Arg& arg) {
    if (method.empty()) return true;
    if (!target || target->destroyed_) return false;
    bool called = false;
    // Copy: a called method may add components to the object.
    std::vector<Component*> list;
    for (auto& c : target->components_) list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyed_ || !c->type_) continue;
        if (const MethodInfo* m = c->type_->method(method)) {
            m->call(*c, arg);
            called = true;
        }
    }
    if (!called) {
        // A miss is logged once per object name and method, so objects sharing a name also share
        // that one warning.
        std::string key = target->name() + "\n" + std::string(method);
        if (reportedMisses_.insert(key).second)
            log().warning("no component of '" + target->path() + "' has a method '" + std::string(method) + "'");
    }
    return called;
}

namespace {
// Takes the target as an id and the text by value, because both must outlast the wait. If the
// target no longer resolves by then, send gets null and does nothing.
Routine delayedCall(World& w, ObjectId target, std::string method, float seconds, HeldArg arg) {
    co_await wait(seconds);
    w.send(w.resolve(target), method, arg.get(w));
}
}  // namespace

void World::invoke(GameObject& target, std::string_view method, float seconds, const Arg& arg) {
    if (method.empty()) return;
    scheduler_.start(invokeOwner(target.id()),
                     delayedCall(*this, target.id(), std::string(method), seconds, HeldArg(arg)));
}

// ---------------------------------------------------------------- scenes

void World::loadScene(const std::string& name) {
    if (!scenes_.find(name)) {
        log().error("no scene named '" + loggable(name) + "' in the scene list");
        return;
    }
    pendingLoad_ = name;
}

void World::loadScene(int position) {
    const SceneEntry* e = scenes_.at(position);
    if (!e) {
        log().error("no scene at position " + std::to_string(position) + " of the scene list");
        return;
    }
    pendingLoad_ = e->name;
}

// While loadsReady_ says no, the request stays pending and is tried again next frame.
void World::performPendingLoad() {
    if (!pendingLoad_ || (loadsReady_ && !loadsReady_())) return;
    const std::string name = *pendingLoad_;
    pendingLoad_.reset();
    // Copied first, since loading overwrites currentScene_. It is the scene to return to if the
    // new one fails; when both names are equal, a second try is pointless.
    const std::string previous = currentScene_;
    if (auto err = loadSceneNow(name)) {
        log().error(*err);
        ++failedLoads_;
        lastLoadError_ = *err;
        // A broken scene file must not leave the child on an empty screen.
        if (previous.empty() || previous == name) return;
        log().warning("going back to '" + previous + "'");
        if (auto again = loadSceneNow(previous)) log().error(*again);
    }
    // The frame drawn next is the new scene's first: it shows the scene as its start steps
    // leave it (the map with its stored stations, its camera where it was), not as authored.
    runStarts();
    freeDestroyed();
}

void World::unloadScene() {
    for (GameObject* r : std::vector<GameObject*>(roots_))
        if (!r->persistent_) destroy(*r);
    freeDestroyed();
    paths_.clear();
}

// An unknown name is refused before anything is unloaded.
std::optional<std::string> World::loadSceneNow(const std::string& name) {
    const SceneEntry* e = scenes_.find(name);
    if (!e) return "no scene named '" + loggable(name) + "' in the scene list";
    unloadScene();
    return loadFileNow(def_.assetsDir / "scenes" / e->file, name);
}

std::optional<std::string> World::loadFileNow(const std::filesystem::path& file, const std::string& sceneName) {
    // The name and start time are set before the file is read, so code running during the load
    // already sees the new scene, with timeSinceLevelLoad() at zero.
    currentScene_ = sceneName;
    time_.sceneStartTime = time_.time;
    auto err = loadSceneFile(*this, file);
    // destroy only marks, so objects the failed load has given up are released here.
    if (err) freeDestroyed();
    return err;
}

const std::vector<Vec3>* World::scenePath(std::string_view name) const {
    auto it = paths_.find(std::string(name));
    return it == paths_.end() ? nullptr : &it->second;
}

// Advances with the frames, not with the system clock: a start of 1000.5 and 2.25 real seconds of
// frames give 1002.75.
double World::wallClockNow() const { return def_.wallClockStart + time().unscaledTime; }

// Takes persistent objects as well. The scheduler is cleared last, because an onDestroy may still
// start a routine.
void World::shutdown() {
    pendingLoad_.reset();
    for (GameObject* r : std::vector<GameObject*>(roots_)) destroy(*r);
    freeDestroyed();
    scheduler_.cancelAll();
}

}  // namespace aj

namespace aj {

// Stores an object's id beside the pointer, and for an Animator its owner's id and its index among
// the components, so that get() can later tell whether the target still exists.
HeldArg::HeldArg(const Arg& a) : arg_(a) {
    if (auto* o = std::get_if<GameObject*>(&a); o && *o) {
        owner_ = (*o)->id();
    } else if (auto* an = std::get_if<Animator*>(&a); an && *an) {
        const Component* c = reinterpret_cast<const Component*>(*an);  // Animator derives from Component only
        owner_ = c->gameObject().id();
        const auto& list = c->gameObject().components();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) component_ = i;
    }
}

Arg HeldArg::get(const World& w) const {
    if (std::holds_alternative<GameObject*>(arg_)) return owner_.valid() ? Arg{w.resolve(owner_)} : arg_;
    if (auto* an = std::get_if<Animator*>(&arg_); an && *an) {
        GameObject* o = w.resolve(owner_);
        // Compares addresses only and never reads through the kept pointer, which may be dangling
        // by now. If the owner is gone or another component sits at that index, the result is a
        // null Animator.
        const bool same = o && component_ < o->components().size() &&
                          static_cast<const void*>(o->components()[component_].get()) == static_cast<const void*>(*an);
        return same ? arg_ : Arg{static_cast<Animator*>(nullptr)};
    }
    return arg_;
}

}  // namespace aj
