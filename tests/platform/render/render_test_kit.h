#pragma once
// For drawing tests: a temporary assets folder with flat-colour sprites, a world on it, and an
// offscreen software render of the world's frame to read pixels from.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/sdl_offscreen.h"
#include "support/scene_harness.h"

struct SDL_Surface;

namespace aj {
class SdlPainter;
}

namespace aj::test {

/// Sprites of the kit, 100x100 pixels at 100 pixels per unit (one world unit square):
/// "red", "green", "blue", "white"; "halves" is red on its left half and blue on its right;
/// "detail" is red, and its half-size picture (50x50) green. "missing" is in the index but has
/// no file; "broken" has a file that is no PNG.
std::filesystem::path makeKitAssets();

class RenderKit {
public:
    /// A world on the kit's assets with a camera at the origin (orthographic size 5).
    explicit RenderKit(int width = 400, int height = 300);
    ~RenderKit();

    SceneHarness& harness() { return *harness_; }
    World& world() { return harness_->world(); }
    GameObject& camera() { return *camera_; }

    /// Adds an object with a sprite renderer.
    GameObject& sprite(const std::string& name, const std::string& sprite, Vec3 position, int order = 0,
                       const std::string& layer = "Default");

    /// Renders the world and its UI as the game draws a frame.
    void render();
    Color pixel(int x, int y) const { return target_->pixel(x, y); }
    /// The pixel under a world point.
    Color pixelAt(Vec2 world);
    SdlOffscreen& target() { return *target_; }
    Vec2 size() const { return target_->size(); }

private:
    std::unique_ptr<SceneHarness> harness_;
    std::unique_ptr<SdlOffscreen> target_;
    std::unique_ptr<SdlPainter> painter_;  // one for the kit's life, as in the game
    GameObject* camera_ = nullptr;
};

/// Pixels that differ between two surfaces of the same size and format.
size_t differingPixels(SDL_Surface* a, SDL_Surface* b);

/// Channels within `tolerance` of each other (alpha ignored).
bool near(Color a, Color b, float tolerance = 0.03f);
#define EXPECT_COLOR(actual, expected) \
    EXPECT_TRUE(::aj::test::near((actual), (expected))) << "got " << ::aj::test::str(actual) << " "
std::string str(Color c);

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1},
    kMagenta{1, 0, 1, 1};

}  // namespace aj::test
