#include <cstdio>
#include <fstream>

#include "audio_test_util.h"
#include "platform/audio/audio_system.h"

namespace aj::test {

namespace {
/// Length as sox measures it; negative when soxi is unavailable.
double soxiSeconds(const std::filesystem::path& file) {
    const std::string cmd = "soxi -D '" + file.string() + "' 2>/dev/null";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    double seconds = -1;
    if (std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
    ::pclose(p);
    return seconds;
}
}  // namespace

TEST(ClipLength, EveryGeneratedClipMatchesSox) {
    SceneHarness h;
    const auto dir = buildAssetsDir() / "audio";
    int measured = 0;
    if (std::filesystem::is_directory(dir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".ogg") continue;
            const double expected = soxiSeconds(entry.path());
            if (expected < 0) GTEST_SKIP() << "soxi not available";
            const std::string name = entry.path().stem().string();
            EXPECT_NEAR(clipLength(h.world(), AudioClipRef{name}), expected, 1e-3) << name;
            EXPECT_GT(expected, 0.05) << name;
            ++measured;
        }
    }
    if (measured == 0) GTEST_SKIP() << "no generated clips in " << dir;
}

TEST(ClipLength, MissingOrBrokenClipIsZeroWithOneLogLine) {
    const auto assets = std::filesystem::temp_directory_path() / ("aj-audio-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "audio");
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(assets / "audio" / (name + ".ogg"), std::ios::binary) << bytes;
    };
    write("empty", "");
    write("text", "this is not a sound at all, just words in a file\n");
    write("fake_header", std::string("OggS\0\x02", 6) + std::string(200, '\x7f'));
    if (std::filesystem::exists(generatedClip("fx_pop"))) {
        std::ifstream in(generatedClip("fx_pop"), std::ios::binary);
        std::string head(120, '\0');  // the first page only: the setup headers are cut off
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        write("cut_short", head);
    }

    SceneHarness h(HarnessDef{.assetsDir = assets});
    for (const std::string name : {"missing", "empty", "text", "fake_header", "cut_short"}) {
        if (name == "cut_short" && !std::filesystem::exists(assets / "audio" / "cut_short.ogg")) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(clipLength(h.world(), AudioClipRef{name}), 0);
        auto& s = addSource(h.world(), name);
        s.loop = true;  // even a looping source of a silent clip is not playing
        s.play();
        h.frame();
        EXPECT_FALSE(s.isPlaying());
        s.play();
        EXPECT_EQ(clipLength(h.world(), AudioClipRef{name}), 0);
        EXPECT_EQ(logLinesWith("'" + name + "'"), 1);
    }
    std::filesystem::remove_all(assets);
}

}  // namespace aj::test
