#pragma once
// A scene object: name, tag, active flag, a 2D transform (with z kept for drawing order) and
// components. Objects are created, found and destroyed through their World.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_id.h"

namespace aj {

class World;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // --- active flag: an object is active in the hierarchy when it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    /// Child by index; nullptr when out of range.
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// First direct child with this name.
    GameObject* findChild(std::string_view name) const;
    /// Object at a path of child names below this one ("Body/Pose/0"; "#1" picks child 1).
    GameObject* findPath(std::string_view path) const;
    /// Path of names from the root, "A/B/C", for messages.
    std::string path() const;
    bool isDescendantOf(const GameObject& ancestor) const;

    // --- transform, local values
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    /// Euler angles in degrees; only z turns the 2D picture, x and y are carried along.
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e);
    /// Local scale; a negative x or y mirrors.
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // --- transform, world values
    Vec3 position() const {
        const Affine2& m = worldMatrix();
        return {m.tx, m.ty, cache_.z};
    }
    void setPosition(Vec3 worldPosition);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 worldEuler);
    /// Product of the local scales up the chain (rotation ignored).
    Vec3 lossyScale() const;
    void setLossyScale(Vec3 worldScale);
    /// World map of the x/y plane.
    const Affine2& worldMatrix() const {  // inline: the draw list asks for every sprite
        if (dirty_) updateCache();
        return cache_.matrix;
    }
    /// Grows whenever the world transform may have changed; caches compare it.
    uint32_t transformVersion() const { return version_; }
    Vec2 worldToLocal(Vec2 worldPoint) const { return worldMatrix().inverse().apply(worldPoint); }

    // --- components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The first component that is a T.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren() const;
    /// Adds a component created by the caller; it is awoken at once when the object is active.
    Component& addComponent(std::unique_ptr<Component> c);
    template <class T, class... A>
    T& add(A&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }

    bool isPersistent() const;
    bool isDestroyed() const { return destroyed_; }

private:
    friend class World;
    GameObject(World& w, ObjectId id, std::string name);

    void markDirty();
    void refreshActiveInHierarchy();
    void updateCache() const;

    // What a frame reads of every object (flags, hierarchy, transform) comes first and together;
    // the names last.
    World* world_;
    ObjectId id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    mutable bool dirty_ = true;
    bool moved_ = false;  ///< in the world's list of moved objects
    uint32_t version_ = 1;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};

    struct WorldCache {
        Affine2 matrix;
        float z = 0;
        float rotationZ = 0;
        Vec3 scale{1, 1, 1};
    };
    mutable WorldCache cache_;

    std::string name_;
    std::string tag_;
};

template <class T>
T* GameObject::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto* c : children_)
        if (auto* t = c->getInChildren<T>()) return t;
    return nullptr;
}

}  // namespace aj
