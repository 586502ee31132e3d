/*
 * Simulates bursts of particles on the CPU. A burst registers with its world's ParticleSystem on
 * awake and leaves it on destroy; in between, the system advances it after each update while it
 * has particles and its object is active. An inactive burst therefore freezes, neither ageing nor
 * moving.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace aj {

void ParticleBurst::awake() {
    // Mixing in the uid gives bursts of one world different streams. The last constant keeps seed
    // 0 with uid 0 from yielding a zero state, which xorshift could never leave.
    rng_ = (world().def().seed * 0x9E3779B97F4A7C15ull) ^ (uid() * 0xD1B54A32D192ED03ull) ^ 0x5851F42D4C957F2Dull;
    world().system<ParticleSystem>().add(*this);
    if (playOnAwake) play();
}

void ParticleBurst::onDestroy() {
    if (auto* s = world().findSystem<ParticleSystem>()) s->remove(*this);
}

float ParticleBurst::random01() {
    // xorshift64*: a stream of its own, so particles never shift the game's random draws
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleBurst::play() {
    const Vec2 origin = gameObject().position().xy();
    const float base = std::atan2(direction.y, direction.x);
    const float spread = spreadDegrees * 3.14159265f / 180.0f;
    for (int i = 0; i < count; ++i) {
        // A spread of 90 around straight up gives angles from 45 to 135 degrees.
        const float angle = base + (random01() - 0.5f) * spread;
        const float v = speed * (0.6f + 0.4f * random01());
        particles_.push_back({origin, {std::cos(angle) * v, std::sin(angle) * v}, 0});
    }
}

void ParticleBurst::stop() { particles_.clear(); }

void ParticleBurst::advance(float dt) {
    if (particles_.empty()) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    // Reached only when this step removed the last particle; after stop() the early return above
    // leaves the object alone.
    if (particles_.empty() && destroyWhenDone) world().destroy(gameObject());
}

Color ParticleBurst::colorAt(const Particle& p) const {
    Color c = startColor;
    if (fadeOut && lifetime > 0) c.a *= std::clamp(1 - p.age / lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleBurst::sizeAt(const Particle& p) const {
    // A lifetime of 0 counts as fully aged, which avoids dividing by it.
    const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1;
    return startSize * lerp(1.0f, endSizeFactor, t);
}

void ParticleSystem::add(ParticleBurst& b) { bursts_.push_back(&b); }
void ParticleSystem::remove(ParticleBurst& b) { std::erase(bursts_, &b); }

void ParticleSystem::afterUpdate(World& w) {
    const float dt = w.time().deltaTime;
    for (size_t i = 0; i < bursts_.size(); ++i) {
        ParticleBurst* b = bursts_[i];
        if (b->isPlaying() && b->gameObject().activeInHierarchy()) b->advance(dt);
    }
}

}  // namespace aj
