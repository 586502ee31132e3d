/*
 * Checks the clip lengths the audio system works out, first against sox for the generated clips,
 * then against small files written by the tests themselves. The handmade files go into a temporary
 * assets directory that a harness is pointed at, so the lookup by clip name is exercised together
 * with the measuring. FLAC heads are assembled byte by byte, which lets a test choose the rate and
 * sample count or damage a single field. A clip that cannot be measured must have length 0, must
 * not play, and must be logged once.
 */
#include <cstdio>
#include <fstream>
#include <vector>

#include "audio_test_util.h"
#include "platform/audio/audio_system.h"

namespace aj::test {

namespace {
/// Length as sox measures it; negative when soxi is unavailable.
double soxiSeconds(const std::filesystem::path& file) {
    // The option makes soxi print just the duration in seconds. The quotes keep a path with spaces
    // in one piece.
    const std::string cmd = "soxi -D '" + file.string() + "' 2>/dev/null";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    double seconds = -1;
    // popen starts a shell and so succeeds even when soxi is not installed. The missing tool shows
    // up here, as output with no number in it.
    if (std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
    ::pclose(p);
    return seconds;
}

/// The "fLaC" marker and a STREAMINFO block as an encoder writes them (16 bit mono), with the
/// block's type and length open to damage.
std::string flacHead(uint32_t rate, uint64_t samples, uint8_t blockType = 0x80, uint32_t blockLength = 34) {
    std::string b = "fLaC";
    // The top bit of the type byte marks the last metadata block and the rest is the type, so 0x80
    // is a final STREAMINFO. The length is 24 bits, high byte first, and the default 34 matches
    // what follows: 4 + 6 + 8 + 16 bytes.
    b += {static_cast<char>(blockType), static_cast<char>(blockLength >> 16), static_cast<char>(blockLength >> 8),
          static_cast<char>(blockLength)};
    b += {0x10, 0x00, 0x10, 0x00};  // block sizes: 4096 samples
    b += std::string(6, '\0');      // frame sizes: not known
    // From the top: 20 bits of sample rate, 3 bits of channels less one, 5 bits of sample size
    // less one (15 for 16 bit) and 36 bits of sample count. A value too wide for its field would
    // spill into its neighbour.
    const uint64_t packed = uint64_t{rate} << 44 | uint64_t{0} << 41 | uint64_t{15} << 36 | samples;
    // Writes the eight bytes high byte first, whatever the byte order of the machine.
    for (int shift = 56; shift >= 0; shift -= 8) b += static_cast<char>(packed >> shift);
    b += std::string(16, '\x5a');  // MD5 of the audio, never checked
    return b;
}
}  // namespace

TEST(ClipLength, EveryGeneratedClipMatchesSox) {
    SceneHarness h;
    const auto dir = buildAssetsDir() / "audio";
    int measured = 0;
    if (std::filesystem::is_directory(dir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".ogg" && entry.path().extension() != ".flac") continue;
            const double expected = soxiSeconds(entry.path());
            // A negative length means that soxi gave no answer, so there is nothing to compare
            // with and the test skips rather than fails.
            if (expected < 0) GTEST_SKIP() << "soxi not available";
            const std::string name = entry.path().stem().string();
            EXPECT_NEAR(clipLength(h.world(), AudioClipRef{name}), expected, 1e-3) << name;
            EXPECT_EQ(h.world().system<AudioSystem>().fileOf(AudioClipRef{name}), entry.path()) << "one file per clip";
            EXPECT_GT(expected, 0.05) << name;
            ++measured;
        }
    }
    if (measured == 0) GTEST_SKIP() << "no generated clips in " << dir;
    // The music streams from its lossless file, and is measured from it at its full length.
    EXPECT_EQ(generatedClip("music_main").extension(), ".flac");
    EXPECT_NEAR(clipLength(h.world(), AudioClipRef{"music_main"}), 30.0, 0.5);
}

TEST(ClipLength, FlacIsMeasuredFromStreamInfoAndWinsOverAnOgg) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto assets = std::filesystem::temp_directory_path() / ("aj-audio-flac-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "audio");
    auto write = [&](const std::string& file, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the harness looks for it.
        std::ofstream(assets / "audio" / file, std::ios::binary) << bytes;
    };
    // 88200 samples at 44100 a second make 2 seconds. The filler after the head is no real audio,
    // so the length can come only from STREAMINFO.
    write("tune.flac", flacHead(44100, 88200) + std::string(300, '\x11'));  // frames follow
    write("both.flac", flacHead(22050, 22050 * 3));
    write("both.ogg", "an older build's Ogg file, which must not be the one read");
    // The largest rate and sample count the fields hold.
    write("huge.flac", flacHead((1u << 20) - 1, (uint64_t{1} << 36) - 1));

    SceneHarness h(HarnessDef{.assetsDir = assets});
    EXPECT_FLOAT_EQ(clipLength(h.world(), AudioClipRef{"tune"}), 2.0f);
    EXPECT_FLOAT_EQ(clipLength(h.world(), AudioClipRef{"both"}), 3.0f);
    EXPECT_EQ(h.world().system<AudioSystem>().fileOf(AudioClipRef{"both"}).filename(), "both.flac");
    // (2^36 - 1) / (2^20 - 1) is about 65536.06 seconds. Losing the upper bits of either field
    // would give a very different length.
    EXPECT_NEAR(clipLength(h.world(), AudioClipRef{"huge"}), 65536.06, 0.01);
    auto& s = addSource(h.world(), "tune");
    s.play();
    h.frame();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(logLinesWith("stays silent"), 0);
    std::filesystem::remove_all(assets);
}

TEST(ClipLength, MissingOrBrokenClipIsZeroWithOneLogLine) {
    const auto assets = std::filesystem::temp_directory_path() / ("aj-audio-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "audio");
    auto write = [&](const std::string& file, const std::string& bytes) {
        std::ofstream(assets / "audio" / file, std::ios::binary) << bytes;
    };
    write("empty.ogg", "");
    write("text.ogg", "this is not a sound at all, just words in a file\n");
    // The explicit count of 6 is needed because the text holds a zero byte, at which a plain C
    // string would end.
    write("fake_header.ogg", std::string("OggS\0\x02", 6) + std::string(200, '\x7f'));
    if (std::filesystem::exists(generatedClip("fx_pop"))) {
        std::ifstream in(generatedClip("fx_pop"), std::ios::binary);
        std::string head(120, '\0');  // the first page only: the setup headers are cut off
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        write("cut_short.ogg", head);
    }
    const std::string good = flacHead(44100, 44100);
    write("flac_empty.flac", "");
    write("flac_text.flac", "this is not a sound at all, just words in a file\n");
    write("flac_marker_only.flac", "fLaC");
    // The whole head is 42 bytes: 4 of marker, 4 of block header and 34 of content. Cutting at 20
    // leaves 12 bytes of the content.
    write("flac_cut_in_streaminfo.flac", good.substr(0, 20));
    // Type 4 in place of 0, so the first block is not a STREAMINFO although the bytes after it
    // look like one.
    write("flac_comment_first.flac", flacHead(44100, 44100, 0x04));
    // The block claims 16777215 bytes while 98 follow, so the stated length must not be believed.
    write("flac_streaminfo_too_long.flac", flacHead(44100, 44100, 0x80, 0xffffff) + std::string(64, '\0'));
    // A rate of 0 would otherwise be the divisor when the length is computed.
    write("flac_zero_rate.flac", flacHead(0, 44100));
    write("flac_zero_samples.flac", flacHead(44100, 0));

    SceneHarness h(HarnessDef{.assetsDir = assets});
    for (const std::string name : {"missing", "empty", "text", "fake_header", "cut_short", "flac_empty", "flac_text",
                                   "flac_marker_only", "flac_cut_in_streaminfo", "flac_comment_first",
                                   "flac_streaminfo_too_long", "flac_zero_rate", "flac_zero_samples"}) {
        // That file was written only if the generated fx_pop clip was there to cut.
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
        // Two measurements and two plays of the same clip leave a single line. The quotes are part
        // of the search so that 'empty' does not also match 'flac_empty'.
        EXPECT_EQ(logLinesWith("'" + name + "'"), 1);
    }
    std::filesystem::remove_all(assets);
}

}  // namespace aj::test
