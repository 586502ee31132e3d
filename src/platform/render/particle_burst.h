#pragma once
// A burst of `count` sprites thrown out from the object when played: each flies at `speed` in a
// random direction within `spreadDegrees` around `direction`, falls with `gravity`, shrinks and
// fades out over `lifetime`, and is gone after it. Particles are drawn, not objects; with
// destroyWhenDone the burst's object goes too once the last one is gone (bursts cloned for a
// single use). Particle randomness has its own stream, so it never shifts the game's draws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/system.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"

namespace aj {

class ParticleBurst final : public Component {
public:
    SpriteRef sprite;            ///< none: a small round dot
    Color startColor = kWhite;   ///< colour each particle starts with
    float lifetime = 1;          ///< seconds each particle lives
    int count = 20;              ///< particles per play()
    float speed = 4;             ///< world units per second at the start
    float startSize = 0.4f;      ///< world units across at the start
    float endSizeFactor = 0.3f;  ///< share of the start size left at the end of life
    float gravity = 0;           ///< world units per second², pulls down
    Vec2 direction{0, 1};        ///< centre of the spread
    float spreadDegrees = 360;   ///< cone around `direction`
    bool fadeOut = true;         ///< alpha runs down to 0 over the lifetime
    bool playOnAwake = false;
    bool destroyWhenDone = false;
    SortingLayerName sortingLayer = "Foreground";
    int sortingOrder = 0;

    ParticleBurst() = default;
    /// Copies the scene fields; a copy has no live particles.

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("sprite", &Self::sprite)
            .field("startColor", &Self::startColor)
            .field("lifetime", &Self::lifetime)
            .field("count", &Self::count)
            .field("speed", &Self::speed)
            .field("startSize", &Self::startSize)
            .field("endSizeFactor", &Self::endSizeFactor)
            .field("gravity", &Self::gravity)
            .field("direction", &Self::direction)
            .field("spreadDegrees", &Self::spreadDegrees)
            .field("fadeOut", &Self::fadeOut)
            .field("playOnAwake", &Self::playOnAwake)
            .field("destroyWhenDone", &Self::destroyWhenDone)
            .field("sortingLayer", &Self::sortingLayer)
            .field("sortingOrder", &Self::sortingOrder)
            .method("Play", &Self::play)
            .method("Stop", &Self::stop)
            .checkNames([](const Self& c, NameCheck& n) {
                n.name(isSortingLayer(c.sortingLayer.name()), "sortingLayer", c.sortingLayer.name());
            });
    }

    void awake() override;
    void onDestroy() override;

    /// Throws out `count` new particles (those still alive fly on).
    void play();
    /// Removes every live particle at once.
    void stop();
    bool isPlaying() const { return !particles_.empty(); }

    struct Particle {
        Vec2 position;  ///< world units
        Vec2 velocity;  ///< world units per second
        float age = 0;  ///< seconds
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// Colour and size of a particle at its age.
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    /// Moves the particles on by `dt` seconds and drops those past their lifetime.
    void advance(float dt);

private:
    float random01();
    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
};

/// Advances the playing bursts of a world after the per-frame updates.
class ParticleSystem final : public System {
public:
    explicit ParticleSystem(World&) {}
    int order() const override { return 150; }
    void afterUpdate(World& w) override;
    void add(ParticleBurst& b);
    void remove(ParticleBurst& b);

private:
    std::vector<ParticleBurst*> bursts_;
};

}  // namespace aj
