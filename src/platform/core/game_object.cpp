/*
 * Keeps the object tree consistent while flags, parents and transforms change, and works out world
 * transforms only when they are read. Local setters store their value and mark the subtree dirty;
 * the next read refreshes the cache, parents first. World setters convert to local values through
 * the parent's current transform. The owning World is told of changes in structure, activity and
 * movement.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <charconv>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace aj {

GameObject::GameObject(World& w, ObjectId id, std::string name) : world_(&w), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->structureChanged();
    // Under an inactive parent the effective flag stays false either way, so neither notification
    // below is sent.
    const bool was = activeInHierarchy_;
    refreshActiveInHierarchy();
    if (!was && activeInHierarchy_) world_->objectActivated(*this);
    if (was && !activeInHierarchy_) world_->objectDeactivated(*this);
}

void GameObject::refreshActiveInHierarchy() {
    // Reads the parent's effective flag, so the walk must go from the top down.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    for (auto* c : children_) c->refreshActiveInHierarchy();
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    // A parent that is this object or lies below it would close a cycle, and the recursive walks
    // over children would never end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // World values depend on the old parent, so they are read before the links change.
    const Vec3 wp = position();
    const Vec3 we = eulerAngles();
    const Vec3 ws = lossyScale();
    GameObject* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    world_->rootsChanged(*this, old);
    markDirty();
    if (worldPositionStays) {
        setLossyScale(ws);
        setEulerAngles(we);
        setPosition(wp);
    }
    const bool was = activeInHierarchy_;
    refreshActiveInHierarchy();
    if (!was && activeInHierarchy_) world_->objectActivated(*this);
    if (was && !activeInHierarchy_) world_->objectDeactivated(*this);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // "Body//#1" yields "Body", then an empty part that is skipped, then "#1", which takes
        // child 1. An empty path returns this object.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
        } else if (part[0] == '#') {
            size_t index = 0;
            auto [p, ec] = std::from_chars(part.data() + 1, part.data() + part.size(), index);
            // The digits must fill the whole part: "#1x" or a bare "#" gives null, which ends the
            // loop.
            at = (ec == std::errc{} && p == part.data() + part.size()) ? at->child(index) : nullptr;
        } else {
            at = at->findChild(part);
        }
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    // Starts at the parent, so an object is not its own descendant.
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::markDirty() {
    ++version_;
    // The first move while the world tracks moves goes down the subtree even if it is already
    // dirty, so that descendants get listed too.
    const bool list = !moved_ && world_->tracksMoves();
    if (list) {
        moved_ = true;
        world_->objectMoved(*this);
    }
    // Descendants of a dirty object are dirty already, and of a listed one listed already.
    if (dirty_ && !list) return;
    dirty_ = true;
    for (auto* c : children_) c->markDirty();
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}
void GameObject::setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    markDirty();
}
void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

void GameObject::updateCache() const {
    if (!dirty_) return;
    const Affine2 local = Affine2::trs(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
    if (parent_) {
        // The parent's cache is read directly below, so it has to be fresh first.
        parent_->updateCache();
        const WorldCache& pc = parent_->cache_;
        cache_.matrix = pc.matrix * local;
        cache_.z = pc.z + localPosition_.z;
        // A mirrored parent reverses the sense of rotation: with the parent at 30 degrees and a
        // local angle of 10, the world angle is 20.
        const bool mirrored = pc.matrix.det() < 0;
        cache_.rotationZ = pc.rotationZ + (mirrored ? -localEuler_.z : localEuler_.z);
        cache_.scale = {pc.scale.x * localScale_.x, pc.scale.y * localScale_.y, pc.scale.z * localScale_.z};
    } else {
        cache_.matrix = local;
        cache_.z = localPosition_.z;
        cache_.rotationZ = localEuler_.z;
        cache_.scale = localScale_;
    }
    dirty_ = false;
}

void GameObject::setPosition(Vec3 w) {
    if (!parent_) return setLocalPosition(w);
    // The plane goes through the inverse matrix, while z is a plain sum along the chain: world z 5
    // under a parent at 2 is stored as 3.
    const Vec2 local = parent_->worldMatrix().inverse().apply(w.xy());
    setLocalPosition({local.x, local.y, w.z - parent_->position().z});
}

Vec3 GameObject::eulerAngles() const {
    updateCache();
    return {localEuler_.x, localEuler_.y, cache_.rotationZ};
}

void GameObject::setEulerAngles(Vec3 w) {
    if (!parent_) return setLocalEulerAngles(w);
    const bool mirrored = parent_->worldMatrix().det() < 0;
    const float z = w.z - parent_->eulerAngles().z;
    // Undoes the sign used in updateCache: for world 20 under a mirrored parent at 30, the
    // difference -10 is stored as 10.
    setLocalEulerAngles({w.x, w.y, mirrored ? -z : z});
}

Vec3 GameObject::lossyScale() const {
    updateCache();
    return cache_.scale;
}

void GameObject::setLossyScale(Vec3 w) {
    if (!parent_) return setLocalScale(w);
    const Vec3 p = parent_->lossyScale();
    // An axis the parent scales to zero gets local scale 0 instead of a division by zero;
    // otherwise 6 under a parent scale of 2 gives 3.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    setLocalScale({div(w.x, p.x), div(w.y, p.y), div(w.z, p.z)});
}

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner is set before the world hears of the component, since world() and gameObject() go
    // through it.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    world_->structureChanged();
    world_->componentAdded(ref);
    return ref;
}

bool GameObject::isPersistent() const {
    // Only the root's flag counts; one set on an object further down does not change the answer.
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

}  // namespace aj
