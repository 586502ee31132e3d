// "Save what just happened" in the grown-ups' corner: the session the window keeps is written
// as a replay file next to the log, the corner says where, and the file replays to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/session_recorder.h"
#include "platform/ui/text.h"
#include "shell/corner/adult_gate.h"
#include "shell/shell_support.h"
#include "support/program_run.h"

namespace aj::test {
namespace {

TEST(ReplayCorner, TheSessionSavedFromTheCornerReplaysToTheSameEnd) {
    TempDir dir;
    SceneHarness h({.seed = 5, .dataDir = dir.path()});
    h.load("Main");
    World& w = h.world();
    w.pointer().setScreenSize({1280, 720});
    SessionRecorder& recorder = w.system<SessionRecorder>();
    recorder.begin({});
    // Frames as the window steps them: each followed by the recorder.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            w.step(1.0f / 60.0f);
            recorder.afterStep();
        }
    };
    auto tap = [&](const std::string& control) {
        const Vec2 at = screenRectOf(h.get(control), w.pointer().screenSize()).center();
        w.pointer().press(at);
        frames(1);
        w.pointer().release(at);
        frames(20);
    };
    frames(90);
    tap("Canvas/CornerButton");
    frames(70);
    const AdultGate& gate = *h.get("Canvas/CornerQuestion").get<AdultGate>();
    for (int sum = 0; sum < AdultGate::kSumsToPass; ++sum) {
        const int answer = gate.a() + gate.b();
        for (int digit : {answer / 10, answer % 10})
            tap("Canvas/CornerQuestion/Panel/Frame/Key" + std::to_string(digit));
    }
    ASSERT_TRUE(h.get("Canvas/Corner").activeSelf());
    tap("Canvas/Corner/Tap/Switch");
    tap("Canvas/Corner/MusicRow/Step2");
    frames(600);  // a digest on the way
    tap("Canvas/Corner/SaveSession");

    GameObject& report = h.get("Canvas/Corner/SaveReport");
    ASSERT_TRUE(report.activeSelf());
    EXPECT_FALSE(h.get("Canvas/Corner/SaveSession").activeSelf()) << "the line takes the button's place";
    const std::string line = h.get("Canvas/Corner/SaveReport/Label").get<Text>()->text;
    ASSERT_EQ(line.rfind("Saved in " + dir.path().string() + "/session-", 0), 0u) << line;
    const std::string file = line.substr(9);
    ASSERT_TRUE(std::filesystem::exists(file));

    const auto run = runProgram("--headless --replay " + file);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("all 2 digests equal"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace aj::test
