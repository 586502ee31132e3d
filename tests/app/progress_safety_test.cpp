// The program as a child's parent meets it on a bad day: damaged, odd or huge files in the data
// folder, leftovers of interrupted saves, a signal instead of a closed window, a journey that
// cannot go on. Each case: what is on disk afterwards, the one log line, the exit code.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "shell/progress/data.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so a comparison with expected content fails
// instead of throwing.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces existing content and follows a symlink to its target, but creates no parent folder. The
// temporary stream closes at the end of the statement, so the file is complete on return.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::vector<uint8_t> bytesOfText(const std::string& text) { return {text.begin(), text.end()}; }

// Directory order is unspecified, so the names are sorted. The stamps have a fixed width, as in
// 20200101T000000Z, which makes name order time order: index 0 is the oldest file and the last
// index the newest.
std::vector<std::string> asideFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("GamePrefs.dat.unreadable-")) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// Compares the whole encoded record byte by byte, so a missing, short or longer file counts as a
// mismatch.
bool holdsFirstStart(const fs::path& file) { return bytesOf(file) == encodeData(Data::firstStart()); }

/// A copy of the built assets (links, not bytes) in which each of `files` (a path below the
/// assets folder) holds its text.
fs::path assetsWith(const fs::path& root, const std::map<fs::path, std::string>& files) {
    const fs::path built = test::buildAssetsDir();
    fs::create_directories(root);
    // Tells whether a top-level entry holds a replaced file, by the first part of each key:
    // "scenes/level.json" marks "scenes" as changed.
    auto changed = [&](const fs::path& folder) {
        for (const auto& [f, text] : files)
            if (*f.begin() == folder) return true;
        return false;
    };
    for (const auto& e : fs::directory_iterator(built)) {
        const fs::path name = e.path().filename();
        if (!changed(name)) {
            // An untouched folder is linked as a whole; nothing may be written below it, since
            // that would land in the built assets.
            fs::create_symlink(e.path(), root / name);
            continue;
        }
        // A changed folder is made for real and its entries are linked one by one, leaving out the
        // replaced ones. If those were linked too, writeText would follow the link and overwrite
        // the built asset. Only one level is opened up, so a key has to be a folder and a file
        // name, not a deeper path.
        fs::create_directories(root / name);
        for (const auto& inner : fs::directory_iterator(e.path()))
            if (!files.count(name / inner.path().filename()))
                fs::create_symlink(inner.path(), root / name / inner.path().filename());
    }
    for (const auto& [f, text] : files) writeText(root / f, text);
    return root;
}

struct Outcome {
    // Stays -1 unless the shell exits normally; no case expects that value.
    int code = -1;
    std::string output;
};

/// Runs the game on `data`; with a signal, sends it once the game is under way.
Outcome runGame(const fs::path& data, const std::string& args, const std::string& env, const char* signal) {
    // The output goes beside the data folder, not into it, so that the checks on the folder's
    // content see only what the game and the case put there.
    const fs::path out = data.parent_path() / (data.filename().string() + ".out");
    std::string cmd =
        env + " " + AJ_TEST_GAME_BINARY + " --data-dir " + data.string() + " " + args + " >" + out.string() + " 2>&1";
    // The game runs in the background, gets 0.4 seconds to start, and is then sent the signal;
    // `wait` passes its exit status on as that of the whole command. A shell without job control
    // starts background jobs with SIGINT ignored, so the INT case also depends on the game setting
    // its own handler.
    if (signal) cmd = "(" + cmd + ") & p=$!; sleep 0.4; kill -" + signal + " $p 2>/dev/null; wait $p";
    // The command is wrapped in single quotes, so no path, argument or environment text may
    // contain one.
    const int status = std::system(("sh -c '" + cmd + "'").c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(out);
    return r;
}

// One run of the game: `prepare` fills the data folder, the game runs with `args`, and `after`
// looks at what is left on disk. Either function may be null when there is nothing to set up or
// inspect.
struct Case {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& scratch)> prepare;
    // May contain {scratch} once; runCases puts the path of the case's scratch folder there.
    std::string args;
    std::string env;
    // The name as `kill` takes it, without SIG, such as "TERM"; null lets the run end by itself.
    const char* signal;
    int code;
    const char* says;
    std::function<void(const fs::path& data, const fs::path& scratch)> after;
};

// Gives each case a numbered data and scratch folder of its own, so no case sees files of another.
// Failed expectations do not stop the loop, and the trace adds the case's name to them.
void runCases(std::span<const Case> cases) {
    const fs::path base = fs::temp_directory_path() / ("aj-safety-" + std::to_string(::getpid()));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = base / ("data" + std::to_string(n)), scratch = base / ("scratch" + std::to_string(n));
        ++n;
        fs::create_directories(data);
        fs::create_directories(scratch);
        // A failed ASSERT inside `prepare` leaves only that lambda; the game still runs and the
        // case goes on to its other checks.
        if (c.prepare) c.prepare(data, scratch);
        std::string args = c.args;
        // 9 is the length of "{scratch}". Only the first occurrence is replaced.
        if (auto at = args.find("{scratch}"); at != std::string::npos) args.replace(at, 9, scratch.string());
        const Outcome r = runGame(data, args, c.env, c.signal);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in:\n" << r.output;
        // The process has ended by now, so the files are in their final state.
        if (c.after) c.after(data, scratch);
    }
    std::error_code ec;
    // Numbering restarts at zero with every call and the process id stays the same, so leftovers
    // would turn up in the next test's folders. The error_code overload keeps a failed cleanup
    // from throwing.
    fs::remove_all(base, ec);
}

constexpr const char* kMapBriefly = "--headless --scene Level --seconds 2";
// The signal cases need a run that is still going when the signal arrives; 86400 is also the
// largest value the command line accepts.
constexpr const char* kMapForHours = "--headless --scene Level --seconds 86400";

TEST(ProgressSafety, EveryFaultEndsWithTheFileIntactTheLogLineAndTheRightExitCode) {
    const fs::path prefs = "GamePrefs.dat";
    const Case cases[] = {
        {"a folder where the progress file should be",
         [&](const fs::path& d, const fs::path&) { fs::create_directories(d / prefs / "inside"); }, kMapBriefly, "",
         nullptr, 0, "is a folder, not a file",
         [&](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::is_directory(d / prefs / "inside")); }},
        {"a progress file that cannot be read (a pipe)",
         [&](const fs::path& d, const fs::path&) { ASSERT_EQ(::mkfifo((d / prefs).c_str(), 0644), 0); }, kMapBriefly,
         "", nullptr, 0, "this run will not write over it",
         [&](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::is_fifo(d / prefs)); }},
        {"a progress file that does not decode",
         [&](const fs::path& d, const fs::path&) { writeText(d / prefs, "not a record"); }, kMapBriefly, "", nullptr, 0,
         "does not decode",
         [&](const fs::path& d, const fs::path&) {
             // The damaged bytes are moved aside unchanged and a fresh first-start record takes
             // their place, so the next start finds a readable file.
             EXPECT_TRUE(holdsFirstStart(d / prefs));
             const auto aside = asideFiles(d);
             ASSERT_EQ(aside.size(), 1u);
             EXPECT_EQ(bytesOf(d / aside[0]),
                       (std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'}));
         }},
        {"only the newest three moved-aside files stay",
         [&](const fs::path& d, const fs::path&) {
             // Three older files plus the one this run adds make four, so the one from 2020 has to
             // go. The 2021 file then comes first in name order, and the new one, holding
             // "damaged", is at index 2.
             for (const char* stamp : {"20200101T000000Z", "20210101T000000Z", "20220101T000000Z"})
                 writeText(d / ("GamePrefs.dat.unreadable-" + std::string(stamp)), stamp);
             writeText(d / prefs, "damaged");
         },
         kMapBriefly, "", nullptr, 0, "kept as GamePrefs.dat.unreadable-",
         [&](const fs::path& d, const fs::path&) {
             const auto aside = asideFiles(d);
             ASSERT_EQ(aside.size(), 3u);
             EXPECT_EQ(aside[0], "GamePrefs.dat.unreadable-20210101T000000Z");
             EXPECT_EQ(bytesOf(d / aside[2]), (std::vector<uint8_t>{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
         }},
        {"a progress file of a gigabyte",
         [&](const fs::path& d, const fs::path&) {
             // resize_file needs an existing file, so an empty one is created first.
             writeText(d / prefs, "");
             fs::resize_file(d / prefs, 1ull << 30);  // sparse: no gigabyte of disk
         },
         kMapBriefly, "", nullptr, 0, "more than the 65536",
         [&](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(holdsFirstStart(d / prefs));
             ASSERT_EQ(asideFiles(d).size(), 1u);
             // The full size shows that the file was moved aside whole, not cut to the 65536 bytes
             // the reader accepts.
             EXPECT_EQ(fs::file_size(d / asideFiles(d)[0]), 1ull << 30);
         }},
        {"a folder where the settings file should be",
         [&](const fs::path& d, const fs::path&) { fs::create_directories(d / "settings.txt"); }, kMapBriefly, "",
         nullptr, 0, "settings file",
         [&](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(fs::is_directory(d / "settings.txt"));
             // A settings file that cannot be used must not keep progress from being saved.
             EXPECT_TRUE(holdsFirstStart(d / prefs));
         }},
        {"a settings file of a gigabyte",
         [&](const fs::path& d, const fs::path&) {
             writeText(d / "settings.txt", "");
             fs::resize_file(d / "settings.txt", 1ull << 30);
         },
         kMapBriefly, "", nullptr, 0, "more than the 65536 it may hold; using the defaults",
         [&](const fs::path& d, const fs::path&) { EXPECT_EQ(fs::file_size(d / "settings.txt"), 1ull << 30); }},
        {"temporaries of interrupted saves",
         [&](const fs::path& d, const fs::path&) {
             writeText(d / ".GamePrefs.dat.saving-Ab12Cd", "old");
             // Backdated by five minutes so that it counts as left over. The settings temporary
             // keeps its fresh time and has to survive, as another running copy may still be
             // writing it; the .mine file survives because its name lacks the ".saving-" part.
             fs::last_write_time(d / ".GamePrefs.dat.saving-Ab12Cd",
                                 fs::file_time_type::clock::now() - std::chrono::minutes(5));
             writeText(d / ".settings.txt.saving-Zz99Yy", "another copy is saving right now");
             writeText(d / ".GamePrefs.dat.mine", "not ours");
         },
         kMapBriefly, "", nullptr, 0, "removed 1 temporary file(s) of interrupted saves",
         [&](const fs::path& d, const fs::path&) {
             EXPECT_FALSE(fs::exists(d / ".GamePrefs.dat.saving-Ab12Cd"));
             EXPECT_TRUE(fs::exists(d / ".settings.txt.saving-Zz99Yy"));
             EXPECT_TRUE(fs::exists(d / ".GamePrefs.dat.mine"));
         }},
        {"SIGTERM in headless mode", nullptr, kMapForHours, "", "TERM", 0, "stop requested by a signal",
         [&](const fs::path& d, const fs::path&) { EXPECT_TRUE(holdsFirstStart(d / prefs)); }},
        {"SIGINT in headless mode", nullptr, kMapForHours, "", "INT", 0, "stop requested by a signal",
         [&](const fs::path& d, const fs::path&) { EXPECT_TRUE(holdsFirstStart(d / prefs)); }},
        {"SIGHUP in a window", nullptr, "--scene Level", "SDL_VIDEODRIVER=offscreen", "HUP", 0, "",
         [&](const fs::path& d, const fs::path&) { EXPECT_TRUE(holdsFirstStart(d / prefs)); }},
        {"a level map that fails to load under autoplay",
         [&](const fs::path&, const fs::path& s) {
             // 1e999 is valid JSON syntax but beyond the range of a double, so the position cannot
             // be read and the level fails to load. The run then has to end with code 1 and leave
             // no progress file behind.
             assetsWith(s / "assets", {{"scenes/level.json", R"({"objects": [{"position": [1e999, 0]}]})"}});
         },
         "--headless --autoplay --assets {scratch}/assets", "", nullptr, 1, "a scene failed to load",
         [&](const fs::path& d, const fs::path&) { EXPECT_FALSE(fs::exists(d / prefs)); }},
        {"the whole journey", nullptr, "--headless --autoplay", "", nullptr, 0, "autoplay: ", nullptr},
    };
    runCases(cases);
}

// A default record with all nine stations unlocked, encoded as it is stored on disk. It differs
// from the first-start record, so a test can tell rescued progress from a reset.
std::vector<uint8_t> allNineOpen() {
    Data d;
    d.gameUnlocked.assign(9, true);
    return encodeData(d);
}

/// The scene list's Level entry naming `file`, with `extra` beside it.
std::string sceneListWith(const std::string& file, const std::string& extra = "") {
    // `extra` goes in right after the closing quote of the file name, so it has to begin with its
    // own comma. With "/dev/zero" and no extra the result is {"scenes": [{"name": "Level", "file":
    // "/dev/zero"}]}.
    return R"({"scenes": [{"name": "Level", "file": ")" + file + "\"" + extra + "}]}";
}

TEST(ProgressSafety, DamagedRecordsLinksAndUnboundedFilesEndSafelyWithOneLine) {
    const fs::path prefs = "GamePrefs.dat";
    // 8 + 70000 + 1 bytes make 70009, above the cap of 65536, although the first line alone would
    // be a valid setting.
    const std::string settingsJunk = "Music=0\n" + std::string(70'000, 'x') + "\n";
    std::string deepScene = R"({"objects": [)";
    // Every opening has its matching close, so the text is well-formed JSON and only its depth,
    // far beyond the 256 levels allowed, can make it fail.
    for (int i = 0; i < 10'000; ++i) deepScene += R"({"children": [)";
    for (int i = 0; i < 10'000; ++i) deepScene += "]}";
    deepScene += "]}";
    const Case cases[] = {
        {"a progress file one byte short",
         [&](const fs::path& d, const fs::path&) {
             const auto whole = allNineOpen();
             // Drops the last byte only, so the nine station flags can still be recovered from the
             // rest.
             writeText(d / prefs, std::string(whole.begin(), whole.end() - 1));
         },
         kMapBriefly, "", nullptr, 0, "playing from the 9 open station(s) it still holds",
         [&](const fs::path& d, const fs::path&) {
             // The record is written back at full length with all nine stations open, and the
             // short original is kept aside at one byte less than kDataFileSize.
             EXPECT_EQ(bytesOf(d / prefs), allNineOpen());
             ASSERT_EQ(asideFiles(d).size(), 1u);
             EXPECT_EQ(fs::file_size(d / asideFiles(d)[0]), kDataFileSize - 1);
         }},
        {"a settings file over its cap when a setting is stored",
         [&](const fs::path& d, const fs::path&) { writeText(d / "settings.txt", settingsJunk); },
         std::string(kMapBriefly) + " --service https://games.example", "", nullptr, 0,
         "kept as settings.txt.unreadable-",
         [&](const fs::path& d, const fs::path&) {
             // Only the newly stored setting is in the new file: Music=0 is not carried over from
             // the oversized one, which is kept whole beside it.
             EXPECT_EQ(bytesOf(d / "settings.txt"), bytesOfText("MoreGamesService=https://games.example\n"));
             size_t aside = 0;
             for (const auto& e : fs::directory_iterator(d))
                 if (e.path().filename().string().starts_with("settings.txt.unreadable-")) {
                     EXPECT_EQ(fs::file_size(e.path()), settingsJunk.size());
                     ++aside;
                 }
             // Exactly one copy is expected, so a missing backup and a repeated one both fail.
             EXPECT_EQ(aside, 1u);
         }},
        {"a progress file that links to a file beside it",
         [&](const fs::path& d, const fs::path&) {
             fs::create_directories(d / "synced");
             fs::copy_file(fs::path(AJ_TEST_FIXTURES_DIR) / "shell" / "gameprefs_five_entries.dat",
                           d / "synced" / prefs);
             // The target lies inside the data folder, so writing through the link is allowed
             // here, unlike in the next case.
             fs::create_symlink(d / "synced" / prefs, d / prefs);
         },
         kMapBriefly, "", nullptr, 0, "progress and settings are kept in",
         [&](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(d / prefs));  // written through, not replaced
             EXPECT_EQ(fs::file_size(d / "synced" / prefs), kDataFileSize);
         }},
        {"a progress file that links to a system file",
         [&](const fs::path& d, const fs::path&) { fs::create_symlink("/etc/passwd", d / prefs); }, kMapBriefly, "",
         nullptr, 0, "outside the folders that are yours to write; this run will not write through it",
         [&](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(d / prefs));
             // The link itself must be neither moved aside nor replaced by a regular file.
             EXPECT_TRUE(asideFiles(d).empty());
         }},
        {"a log file that is a link",
         [&](const fs::path& d, const fs::path& s) {
             writeText(s / "outside.txt", "outside\n");
             fs::create_symlink(s / "outside.txt", d / "airport-journey.log");
         },
         kMapBriefly, "", nullptr, 0, "is a link; the log is not written to a file in this run",
         [&](const fs::path& d, const fs::path& s) {
             // The link's target keeps its exact bytes, which rules out both appending to it and
             // truncating it.
             EXPECT_EQ(bytesOf(s / "outside.txt"), bytesOfText("outside\n"));
             EXPECT_TRUE(fs::is_symlink(d / "airport-journey.log"));
         }},
        {"a scene list naming /dev/zero",
         [&](const fs::path&, const fs::path& s) {
             // /dev/zero never reaches an end, so the kind of file has to be checked before
             // reading; a reader waiting for the end would not return.
             assetsWith(s / "assets", {{"scenes/index.json", sceneListWith("/dev/zero")}});
         },
         "--headless --scene Level --assets {scratch}/assets", "", nullptr, 1, "/dev/zero: is not a regular file",
         nullptr},
        {"a scene list holding 2 MB of junk",
         [&](const fs::path&, const fs::path& s) {
             // 2 << 20 is 2097152 bytes, twice the 1048576 allowed. The list is otherwise
             // well-formed and names the usual level file, so size is the only reason to refuse
             // it.
             assetsWith(s / "assets",
                        {{"scenes/index.json",
                          sceneListWith("level.json", R"(, "junk": ")" + std::string(2 << 20, 'j') + "\"")}});
         },
         "--headless --scene Level --assets {scratch}/assets", "", nullptr, 1, "more than the 1048576 it may hold",
         nullptr},
        {"a scene nested 10 000 deep",
         [&](const fs::path&, const fs::path& s) {
             assetsWith(s / "assets", {{"scenes/level.json", deepScene}});
         },
         "--headless --scene Level --assets {scratch}/assets", "", nullptr, 1, "nested deeper than 256 levels",
         nullptr},
        {"prefabs that include each other",
         [&](const fs::path&, const fs::path& s) {
             // The level uses loop_a, whose child uses loop_b, which is loop_a again. Without a
             // check on the chain, expanding it would not end.
             assetsWith(s / "assets", {{"scenes/level.json", R"({"objects": [{"prefab": "loop_a"}]})"},
                                       {"prefabs/loop_a.json", R"({"children": [{"prefab": "loop_b"}]})"},
                                       {"prefabs/loop_b.json", R"({"prefab": "loop_a"})"}});
         },
         "--headless --scene Level --assets {scratch}/assets", "", nullptr, 1,
         "prefab cycle: loop_a -> loop_b -> loop_a", nullptr},
        {"--assets naming a folder without a scene list", nullptr, "--headless --assets {scratch}", "", nullptr, 1,
         "/scenes/index.json, which the build writes", nullptr},
        {"SIGTERM during a screenshot run", nullptr, "--screenshot {scratch}/shot.png --at 86400 --scene Level", "",
         "TERM", 1, "leaving without a screenshot",
         [&](const fs::path& d, const fs::path& s) {
             // The signal comes long before second 86400, so no picture exists and the code is 1,
             // whereas a signal in the plain headless cases ends with 0. Progress is saved all the
             // same.
             EXPECT_FALSE(fs::exists(s / "shot.png"));
             EXPECT_TRUE(holdsFirstStart(d / prefs));
         }},
    };
    runCases(cases);
}

}  // namespace
}  // namespace aj
