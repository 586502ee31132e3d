#pragma once
// A per-world service that takes part in the frame (tweens, physics, drawing, audio).
namespace aj {

class GameObject;
class World;

class System {
public:
    virtual ~System() = default;
    /// Systems run their frame hooks in ascending order.
    virtual int order() const { return 0; }
    /// After the per-frame updates and the timed sequences, before the late updates.
    virtual void afterUpdate(World&) {}
    /// The object is about to be freed (frame end or unload); drop every reference to it.
    virtual void onObjectDestroyed(GameObject&) {}
};

}  // namespace aj
