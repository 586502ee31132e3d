// The orthographic camera's mapping, checked both ways and against rendered pixels.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_test_kit.h"

namespace aj::test {
namespace {

struct ScreenCase {
    const char* what;
    int width, height;
    Viewport expected;  // where the picture goes; outside it is black
};

class CameraScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraScreens, WorldPointsLandWhereTheMappingSaysAndBarsStayBlack) {
    const ScreenCase& c = GetParam();
    RenderKit kit(c.width, c.height);
    // Off the origin on both axes, so a mapping that ignores the camera's position or flips a sign
    // would miss the marker.
    kit.camera().setPosition({1, -0.5f, -10});
    kit.sprite("Marker", "red", {3, 1, 0});
    kit.render();
    const Viewport v = Camera::viewport(kit.size());
    EXPECT_NEAR(v.x, c.expected.x, 0.5f) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 0.5f) << c.what;
    EXPECT_NEAR(v.width, c.expected.width, 0.5f) << c.what;
    EXPECT_NEAR(v.height, c.expected.height, 0.5f) << c.what;

    auto* cam = Camera::main(kit.world());
    // For the 400x300 case one unit is 300 / 10 = 30 pixels. The marker lies 2 units right of and
    // 1.5 above the camera, so it lands at (200 + 60, 150 - 45) = (260, 105).
    const Vec2 at = cam->worldToScreen({3, 1}, kit.size());
    const float unit = 1 / cam->unitsPerPixel(kit.size());  // pixels per world unit
    EXPECT_NEAR(unit, v.height / 10, 1e-3f) << "orthographic size 5 shows 10 units of height";
    EXPECT_COLOR(kit.pixel(int(at.x), int(at.y)), kRed) << c.what;
    // The sprite is one unit square: just outside its edge is the background, not the sprite.
    EXPECT_COLOR(kit.pixel(int(at.x + unit * 0.6f), int(at.y)), kBlack) << c.what;
    // The sprite's edge is half a unit from its centre: 0.6 falls outside and 0.4 inside.
    // Subtracting from y goes up the screen.
    EXPECT_COLOR(kit.pixel(int(at.x + unit * 0.4f), int(at.y - unit * 0.4f)), kRed) << c.what;
    // The world centre sits at the viewport's centre.
    const Vec2 centre = cam->worldToScreen({1, -0.5f}, kit.size());
    EXPECT_NEAR(centre.x, v.x + v.width / 2, 1e-3f);
    EXPECT_NEAR(centre.y, v.y + v.height / 2, 1e-3f);
}

// The picture's shape is held between 4:3 and 19.5:9. At 900x300 the widest view is 300 * 19.5 / 9
// = 650 pixels, leaving (900 - 650) / 2 = 125 on each side; at 400x400 the height is 400 * 3 / 4 =
// 300, leaving 50 above and below.
INSTANTIATE_TEST_SUITE_P(Cases, CameraScreens,
                         ::testing::Values(ScreenCase{"4:3", 400, 300, {0, 0, 400, 300}},
                                           ScreenCase{"16:9 shows more to the sides", 640, 360, {0, 0, 640, 360}},
                                           ScreenCase{"3:1 is boxed at 19.5:9", 900, 300, {125, 0, 650, 300}},
                                           ScreenCase{"square is boxed at 4:3", 400, 400, {0, 50, 400, 300}}));

TEST(CameraScreens, LetterboxBarsAreBlackAndTheViewHasTheBackground) {
    RenderKit kit(900, 300);
    // A background other than black is needed here, or the bars and the view could not be told
    // apart.
    Camera::main(kit.world())->background = {0, 1, 0, 1};
    kit.render();
    // The bars cover x from 0 to 125 and from 775 to 900, so 60 and 840 lie near their middles.
    EXPECT_COLOR(kit.pixel(60, 150), kBlack);
    EXPECT_COLOR(kit.pixel(840, 150), kBlack);
    EXPECT_COLOR(kit.pixel(450, 150), kGreen);
}

TEST(CameraMapping, ScreenToWorldInvertsWorldToScreen) {
    RenderKit kit;
    auto* cam = Camera::main(kit.world());
    // Both too wide and too narrow screens are included, so the offset of the boxed view has to be
    // undone as well.
    const Vec2 sizes[] = {{2048, 1536}, {1920, 1080}, {3000, 1000}, {800, 800}, {1170, 2532}};
    const Vec3 positions[] = {{0, 0, -10}, {12.5f, -3, -10}, {-40, 7, 0}};
    const Vec2 points[] = {{0, 0}, {5.5f, -2.25f}, {-13, 9}, {100, -100}};
    for (Vec3 pos : positions) {
        kit.camera().setPosition(pos);
        for (float ortho : {7.68f, 3.0f}) {
            cam->orthographicSize = ortho;
            for (Vec2 size : sizes)
                for (Vec2 p : points) {
                    // The world point goes to the screen and back; some points lie far outside the
                    // view, which the mapping must handle without clamping.
                    const Vec2 back = cam->screenToWorld(cam->worldToScreen(p, size), size);
                    EXPECT_NEAR(back.x, p.x, 1e-3f) << size.x << "x" << size.y;
                    EXPECT_NEAR(back.y, p.y, 1e-3f) << size.x << "x" << size.y;
                    const Vec2 s{size.x * 0.3f, size.y * 0.8f};
                    // The other direction, with a looser tolerance because pixel coordinates run
                    // into the thousands and floats are coarser there.
                    const Vec2 again = cam->worldToScreen(cam->screenToWorld(s, size), size);
                    EXPECT_NEAR(again.x, s.x, 1e-2f);
                    EXPECT_NEAR(again.y, s.y, 1e-2f);
                }
        }
    }
}

TEST(CameraMapping, ScreenYRunsDownWorldYRunsUp) {
    RenderKit kit;
    auto* cam = Camera::main(kit.world());
    const Vec2 top = cam->screenToWorld({200, 0}, {400, 300});
    EXPECT_NEAR(top.x, 0, 1e-4f);
    // The top edge of the screen is y = 0 in pixels and half the visible height, 5, in the world.
    EXPECT_NEAR(top.y, 5, 1e-4f);
    const Vec2 right = cam->screenToWorld({400, 150}, {400, 300});
    // Half the width is half the height times the aspect ratio: 5 * 4 / 3, about 6.67.
    EXPECT_NEAR(right.x, 5 * 4.0f / 3.0f, 1e-4f);
}

}  // namespace
}  // namespace aj::test
