#pragma once
// What the tests of every game share: a fresh run of the app, a station's scene with a record of
// its sound numbers as they play, stepping until something happens, and collider boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interaction/refused_drop.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/locked.h"
#include "support/scene_harness.h"

namespace aj::test {

/// The journey of a new world, with `game` the station just entered from the map.
inline void enteredFromTheMap(World& w, int game) {
    Journey& journey = journeyOf(w);
    journey.showmic = true;  // the map's intro has played: its input is open at once
    journey.gameIndex = game;
}

/// Keeps every clip started, with the (scaled) time since launch it started at.
class SoundLog final : public AudioBackend {
public:
    struct Play {
        std::string clip;
        double at;
    };
    explicit SoundLog(const Time& clock) : clock_(clock) {}
    void play(uint64_t, const PlayRequest& r) override { plays.push_back({r.clip, clock_.time}); }
    void stop(uint64_t) override {}
    void setVolume(uint64_t, float) override {}
    bool isPlaying(uint64_t) const override { return false; }
    bool audible() const override { return false; }
    std::vector<Play> plays;

private:
    const Time& clock_;
};

/// A game scene loaded in a harness in a fresh run, with its sounds recorded as the numbers the
/// game plays. `beforeLoad` sets what the game's own journey state should be.
class StationScene {
public:
    StationScene(const std::string& scene, int gameIndex, uint64_t seed = 7,
                 const std::function<void(World&)>& beforeLoad = {}) {
        h_ = std::make_unique<SceneHarness>(HarnessDef{.seed = seed});
        enteredFromTheMap(h_->world(), gameIndex);
        if (beforeLoad) beforeLoad(h_->world());
        auto backend = std::make_unique<SoundLog>(h_->world().time());
        sounds_ = backend.get();
        h_->world().system<AudioSystem>().setBackend(std::move(backend));
        h_->load(scene);
        for (const AudioClipRef& c : h_->get("GameManager").get<SoundManager>()->sounds) clips_.push_back(c.name);
    }

    SceneHarness& h() { return *h_; }
    World& world() { return h_->world(); }
    template <class T>
    T& game() {
        return *h_->get("GameManager").get<T>();
    }
    /// Seconds since launch: it runs on across scene loads.
    double now() { return world().time().time; }

    /// Sound numbers in the order they played (-1 for a clip outside the scene's list). The
    /// refused drop's soft sound, the same in every game, is left out: refusedSoundsSince.
    std::vector<int> soundNumbers() const { return soundsSince(-1); }
    /// Sound numbers played from `since` (a now()) on.
    std::vector<int> soundsSince(double since) const {
        std::vector<int> out;
        for (const auto& p : sounds_->plays)
            if (p.at >= since - 1e-6 && p.clip != kRefusedClip) out.push_back(numberOf(p.clip));
        return out;
    }
    /// How often the refused drop's soft sound played from `since` on.
    int refusedSoundsSince(double since) const {
        int n = 0;
        for (const auto& p : sounds_->plays) n += p.at >= since - 1e-6 && p.clip == kRefusedClip;
        return n;
    }
    /// Every clip started, by name, with its time.
    const std::vector<SoundLog::Play>& plays() const { return sounds_->plays; }
    int numberOf(const std::string& clip) const {
        for (size_t i = 0; i < clips_.size(); ++i)
            if (clips_[i] == clip) return static_cast<int>(i);
        return -1;
    }

    /// Steps frames until `done` holds; the seconds that took (a failure after `limit`).
    double runUntil(const std::function<bool()>& done, double limit = 40) {
        const double start = now();
        for (int n = 0; !done(); ++n) {
            if (n > limit * 60) {
                ADD_FAILURE() << "still waiting after " << limit << " s";
                break;
            }
            h_->frame();
        }
        return now() - start;
    }

    /// Presses on `what` (at its pivot plus `grab`), drags to `to` and lets go there.
    void dragFromTo(const GameObject& what, Vec2 to, Vec2 grab = {}) {
        h_->press(what.position().xy() + grab);
        h_->dragTo(to + grab);
        h_->release();
    }

    /// After a finished game: the map marks it played and opens the next station.
    void expectMapMarked(int game) {
        ASSERT_EQ(world().currentScene(), "Level");
        h_->frame();
        auto* checker = h_->get("Checker").get<LevelChecker>();
        EXPECT_TRUE(checker->played[static_cast<size_t>(game)]);
        if (game + 1 < 9) {
            EXPECT_FALSE(h_->get("Map/Stations/" + std::to_string(game + 1)).get<Locked>()->locked);
        }
    }

private:
    std::unique_ptr<SceneHarness> h_;
    SoundLog* sounds_ = nullptr;
    std::vector<std::string> clips_;  // the game scene's list, kept past its unload
};

/// World bounds of an unturned object's box collider.
struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
    explicit Box(const GameObject& o) {
        const auto* c = o.get<BoxCollider2D>();
        const Vec3 s = o.lossyScale();
        const Vec2 centre = o.position().xy() + Vec2{c->offset().x * s.x, c->offset().y * s.y};
        const float hw = std::fabs(c->size().x * s.x) / 2, hh = std::fabs(c->size().y * s.y) / 2;
        left = centre.x - hw, right = centre.x + hw, bottom = centre.y - hh, top = centre.y + hh;
    }
    bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

inline bool near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

}  // namespace aj::test
