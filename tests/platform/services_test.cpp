/*
 * Checks small services one at a time: random draws, the settings file, replacing a file whole,
 * the pointer's queue of events and the camera's mapping between screen and world. The tests that
 * touch the disk work in the data folder of a SceneHarness, while the random and pointer tests
 * need no world. Each test builds its own objects. The log is shared, so the settings test clears
 * it before counting lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "platform/core/random.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundRealDrawsReachBothEnds) {
    // The fixed seed makes the counts below come out the same on every run.
    Random r(42);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    // 3000 draws over three values average 1000 each; 800 leaves room for chance.
    for (int c : seen) EXPECT_GT(c, 800);
    // Equal bounds give that bound back, although the upper one is otherwise excluded.
    EXPECT_EQ(r.range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.range(-1.5f, 1.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 1.5f);
    }
    Random a(9), b(9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(SettingsTest, ValuesSurviveAReopenAndDamageGivesDefaults) {
    test::SceneHarness h;
    const auto file = h.dataDir() / "settings.txt";
    {
        // The block destroys the first Settings before the file is opened again, so the values can
        // only come from the disk.
        Settings s(file);
        EXPECT_EQ(s.getInt("Music", 1), 1);
        s.setInt("Music", 0);
        s.setInt("Sound", 7);
    }
    Settings again(file);
    EXPECT_EQ(again.getInt("Music", 1), 0);
    EXPECT_EQ(again.getInt("Sound", 1), 7);

    // The second line has no key and value, and Sound has no number, so Sound falls back to the
    // default 1. Two bad lines still make a single log entry.
    std::ofstream(file, std::ios::trunc) << "Music=0\n\x01garbage\nSound=x\n";
    log().clearLines();
    Settings damaged(file);
    EXPECT_EQ(damaged.getInt("Music", 1), 0);  // a readable line survives its damaged neighbours
    EXPECT_EQ(damaged.getInt("Sound", 1), 1);
    EXPECT_EQ(log().lines().size(), 1u);
    EXPECT_TRUE(log().contains("damaged"));
}

TEST(AtomicFileTest, ReplacesWholeAndLeavesNoTemporary) {
    test::SceneHarness h;
    const auto file = h.dataDir() / "data.bin";
    ASSERT_FALSE(writeFileAtomically(file, {1, 2, 3}).has_value());
    // The second content is shorter, so bytes left over from the first would show up.
    ASSERT_FALSE(writeFileAtomically(file, {9}).has_value());
    EXPECT_EQ(readFileBytes(file), (std::vector<unsigned char>{9}));
    int entries = 0;
    // The harness's own settings.txt is not counted; a temporary left behind would make the count
    // 2.
    for (auto& e : std::filesystem::directory_iterator(h.dataDir())) entries += e.path().filename() != "settings.txt";
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFileTest, FailedWriteKeepsTheOldFile) {
    test::SceneHarness h;
    const auto dir = h.dataDir() / "locked";
    std::filesystem::create_directories(dir);
    const auto file = dir / "data.bin";
    ASSERT_FALSE(writeFileAtomically(file, {1}).has_value());
    // The folder is locked, not the file: without write permission there, no new file can be
    // created in it or renamed over the old one.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes anyway
    auto err = writeFileAtomically(file, {2});
    // Access is restored before the checks, so the folder can be cleaned up even if one fails.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    if (!root) {
        EXPECT_TRUE(err.has_value());
        EXPECT_EQ(readFileBytes(file), (std::vector<unsigned char>{1}));
    }
}

TEST(PointerTest, AFrameReadsOnePressOrReleaseWhereItHappenedAndLeavesTheRestToTheNext) {
    Pointer p;
    // Press and release both arrive before the first frame, and each beginFrame() takes only one
    // of them.
    p.press({10, 10});
    p.release({12, 10});
    p.beginFrame();
    EXPECT_TRUE(p.downThisFrame());
    EXPECT_FALSE(p.upThisFrame());
    p.beginFrame();
    EXPECT_FALSE(p.downThisFrame());
    EXPECT_TRUE(p.upThisFrame());
    EXPECT_EQ(p.screenPosition(), (Vec2{12, 10}));
    p.beginFrame();
    EXPECT_FALSE(p.upThisFrame());

    // A quick drag: the frame of the press is where the finger went down; its moves follow.
    p.move({5, 5});
    p.press({20, 20});
    // The moves after the press wait for the next frame, which takes both and ends at the last
    // position, (60, 20).
    p.move({40, 20});
    p.move({60, 20});
    p.beginFrame();
    EXPECT_TRUE(p.downThisFrame());
    EXPECT_EQ(p.screenPosition(), (Vec2{20, 20}));
    p.beginFrame();
    EXPECT_FALSE(p.downThisFrame());
    EXPECT_TRUE(p.isHeld());
    EXPECT_EQ(p.screenPosition(), (Vec2{60, 20}));
    // And a release is read where the finger came up, not where a mouse hovered on to.
    p.release({70, 20});
    p.move({90, 40});
    p.beginFrame();
    EXPECT_TRUE(p.upThisFrame());
    EXPECT_EQ(p.screenPosition(), (Vec2{70, 20}));
    p.beginFrame();
    EXPECT_EQ(p.screenPosition(), (Vec2{90, 40}));

    p.setFrame(true, true, {1, 1});  // tests can still force both in one frame
    p.beginFrame();
    EXPECT_TRUE(p.downThisFrame());
    EXPECT_TRUE(p.upThisFrame());
}

TEST(CameraTest, ScreenToWorldInvertsWorldToScreenAtEveryAspect) {
    test::SceneHarness h;
    GameObject& o = h.world().create("cam");
    // Off the origin, so a mapping that forgot the camera's position would fail.
    o.setPosition({3, -1, -10});
    auto& cam = o.add<Camera>();
    const Vec2 sizes[] = {{2048, 1536}, {1920, 1080}, {2400, 1080}, {3000, 1000}, {1000, 1000}};
    for (Vec2 s : sizes) {
        // The view's top is at -1 + 7.68 = 6.68, so the last point lies above it: the mapping must
        // also hold outside the view.
        for (Vec2 w : {Vec2{0, 0}, Vec2{3, -1}, Vec2{10, 5}, Vec2{-7, 7.68f}}) {
            const Vec2 back = cam.screenToWorld(cam.worldToScreen(w, s), s);
            EXPECT_NEAR(back.x, w.x, 1e-3);
            EXPECT_NEAR(back.y, w.y, 1e-3);
        }
        // The view is 15.36 units tall wherever the boxes fall.
        const Viewport v = Camera::viewport(s);
        // Screen y grows downwards and world y upwards, so top minus bottom is positive.
        EXPECT_NEAR(cam.screenToWorld({v.x, v.y}, s).y - cam.screenToWorld({v.x, v.y + v.height}, s).y, 15.36f, 1e-3);
    }
    EXPECT_NEAR(cam.screenToWorld({1024, 768}, {2048, 1536}).x, 3, 1e-4);
}

}  // namespace
}  // namespace aj
