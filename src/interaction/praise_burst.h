#pragma once
// Praise of a right drop, the same in every game: a green glow with a sparkle of its own at the
// place the drop was taken, lit in the frame of the drop and gone after kPraiseSeconds, so a
// child sees it before any clip or slide. A game that keeps its own ParticleBurst where its
// drops land plays that one with it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class GameObject;
class World;

/// How long the glow and its sparkle last, on the game's clock.
inline constexpr float kPraiseSeconds = 0.7f;

/// The glow and sparkle at world point `at`.
void showPraise(World& w, Vec3 at);
/// showPraise at `holder`, and the burst on `holder` and on its direct children; none: nothing.
void playPraiseBurst(GameObject* holder);

/// The glow's own clock: swells, holds and fades, then removes its object.
class PraiseGlow : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}
    void update() override;
    /// 0..1, the glow's strength at its age.
    float strength() const;
    float age() const { return age_; }

private:
    float age_ = 0;
};

}  // namespace aj
