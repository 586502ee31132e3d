"""Tests for build_clips.py. Run: /usr/bin/python3 -m unittest test_build_clips
(from tools/audio)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "build_clips.py")
HAVE_TOOLS = all(shutil.which(t) for t in ("sox", "soxi", "text2wave"))

SPEECH = {"name": "hello", "kind": "speech", "text": "Hello! Tap the plane."}
EFFECT = {"name": "fx_blip", "kind": "effect",
          "sox": "synth 0.25 sine 660 fade q 0.01 0.25 0.1 gain -n -6"}
TUNE = {"name": "tune", "kind": "music", "recipe": {
    "bpm": 120, "loop": True, "peak": -14, "voices": {"v": {"tones": [{"wave": "pluck"}]}},
    "tracks": [{"voice": "v", "notes": "C5/1 E5/1"}]}}


def soxi(flag, path):
    return subprocess.run(["soxi", flag, path], capture_output=True, text=True,
                          check=True).stdout.strip()


class BuildCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="aj_test_audio_")
        self.addCleanup(shutil.rmtree, self.dir)
        self.out = os.path.join(self.dir, "out")

    def build(self, clips, env=None):
        path = os.path.join(self.dir, "clips.json")
        with open(path, "w") as f:
            json.dump({"clips": clips}, f)
        return subprocess.run([sys.executable, SCRIPT, path, self.out],
                              capture_output=True, text=True, env=env)

    def built_names(self, proc):
        return sorted(line.split()[2] for line in proc.stdout.splitlines()
                      if line.startswith("built "))

    def ogg(self, name):
        return os.path.join(self.out, name + ".ogg")

    def flac(self, name):
        return os.path.join(self.out, name + ".flac")


@unittest.skipUnless(HAVE_TOOLS, "needs sox and festival")
class TestBuild(BuildCase):
    def test_builds_ogg_files_then_rebuilds_nothing(self):
        first = self.build([SPEECH, EFFECT])
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(self.built_names(first), ["fx_blip", "hello"])
        for name in ("hello", "fx_blip"):
            with open(self.ogg(name), "rb") as f:
                self.assertEqual(f.read(4), b"OggS")
            self.assertEqual(soxi("-t", self.ogg(name)), "vorbis")
            self.assertEqual(soxi("-c", self.ogg(name)), "1")
            self.assertIn(soxi("-r", self.ogg(name)), ("22050", "44100"))
        self.assertAlmostEqual(float(soxi("-D", self.ogg("fx_blip"))), 0.25, delta=0.05)
        # Speech is trimmed, so a short sentence stays short but is not empty.
        self.assertTrue(0.5 < float(soxi("-D", self.ogg("hello"))) < 3.0)

        mtimes = {n: os.stat(self.ogg(n)).st_mtime_ns for n in ("hello", "fx_blip")}
        second = self.build([SPEECH, EFFECT])
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(self.built_names(second), [])
        self.assertEqual(mtimes, {n: os.stat(self.ogg(n)).st_mtime_ns
                                  for n in ("hello", "fx_blip")})

    def test_rebuilds_only_the_changed_clip_and_keeps_other_files(self):
        self.assertEqual(self.build([SPEECH, EFFECT]).returncode, 0)
        foreign = os.path.join(self.out, "keep_me.txt")
        with open(foreign, "w") as f:
            f.write("not ours")
        longer = dict(EFFECT, sox="synth 0.4 sine 660 fade q 0.01 0.4 0.1 gain -n -6")
        proc = self.build([SPEECH, longer])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(self.built_names(proc), ["fx_blip"])
        self.assertAlmostEqual(float(soxi("-D", self.ogg("fx_blip"))), 0.4, delta=0.05)
        self.assertTrue(os.path.exists(foreign))

    def test_deleted_output_is_rebuilt(self):
        self.assertEqual(self.build([EFFECT]).returncode, 0)
        os.remove(self.ogg("fx_blip"))
        self.assertEqual(self.built_names(self.build([EFFECT])), ["fx_blip"])


@unittest.skipUnless(shutil.which("sox") and shutil.which("soxi"), "needs sox")
class TestRecipes(BuildCase):
    def test_recipe_lengths_follow_the_beat_grid(self):
        voice = {"tones": [{"wave": "pluck", "level": 0.8}, {"wave": "sine", "level": 0.2}],
                 "release": 10, "ring": 0.3, "shape": "h"}
        # (recipe extras, expected seconds): a loop folds its ringing tail back
        # in and keeps exactly its beats; otherwise tail and ring add length.
        cases = [
            ({"loop": True, "tail": 1.0, "post": "reverb 40"}, 3 * 0.5),
            ({"tail": 0.2}, 3 * 0.5 + 0.3 + 0.2),
        ]
        for extra, seconds in cases:
            with self.subTest(extra=extra):
                recipe = dict({"bpm": 120, "voices": {"v": voice}, "tracks": [
                    {"voice": "v", "notes": "C5/1 E5+G5/1.5 r/0.5"},
                    {"voice": "v", "gain": -6, "notes": "C3/3"}]}, **extra)
                proc = self.build([{"name": "tune", "kind": "music", "recipe": recipe}])
                self.assertEqual(proc.returncode, 0, proc.stderr)
                self.assertAlmostEqual(float(soxi("-D", self.flac("tune"))), seconds,
                                       delta=0.002)

    def test_music_is_lossless_repeatable_and_replaces_an_old_ogg(self):
        os.makedirs(self.out)
        with open(self.ogg("tune"), "wb") as f:   # left by a build from before FLAC
            f.write(b"OggS stale")
        proc = self.build([TUNE, EFFECT])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        with open(self.flac("tune"), "rb") as f:
            first = f.read()
        self.assertEqual(first[:4], b"fLaC")
        self.assertEqual([soxi(flag, self.flac("tune")) for flag in ("-t", "-c", "-r", "-b")],
                         ["flac", "1", "44100", "16"])
        self.assertAlmostEqual(float(soxi("-D", self.flac("tune"))), 1.0, delta=0.001)
        self.assertFalse(os.path.exists(self.ogg("tune")))
        self.assertFalse(os.path.exists(self.flac("fx_blip")))
        self.assertEqual(soxi("-t", self.ogg("fx_blip")), "vorbis")

        os.remove(self.flac("tune"))
        again = self.build([TUNE, EFFECT])
        self.assertEqual(self.built_names(again), ["tune"])
        with open(self.flac("tune"), "rb") as f:
            self.assertEqual(f.read(), first, "the same entry gives the same bytes")

    def test_recipe_peak_sets_the_level(self):
        recipe = {"layers": [{"at": 0.1, "sox": "synth 0.2 sine 440"},
                             {"at": 0.0, "gain": -6, "sox": "synth 0.2 sine 880"}],
                  "peak": -14}
        proc = self.build([{"name": "fx_two", "kind": "effect", "recipe": recipe}])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertAlmostEqual(float(soxi("-D", self.ogg("fx_two"))), 0.3, delta=0.01)
        stats = subprocess.run(["sox", self.ogg("fx_two"), "-n", "stats"],
                               capture_output=True, text=True).stderr
        peak = float(next(l.split()[-1] for l in stats.splitlines()
                          if l.startswith("Pk lev dB")))
        self.assertAlmostEqual(peak, -14, delta=0.5)


@unittest.skipUnless(shutil.which("sox"), "needs sox")
class TestFailures(BuildCase):
    def test_bad_definitions_fail_naming_the_clip(self):
        cases = [
            ("duplicate", [EFFECT, EFFECT], "'fx_blip' is listed twice"),
            ("unknown kind", [dict(EFFECT, kind="noise")], "clip 'fx_blip'"),
            ("sox and recipe", [dict(EFFECT, recipe={"layers": []})], "clip 'fx_blip'"),
            ("bar too long", [{"name": "tune", "kind": "music", "recipe": {
                "bpm": 100, "beats_per_bar": 4,
                "voices": {"v": {"tones": [{"wave": "sine"}]}},
                "tracks": [{"voice": "v", "notes": "C4/4 | D4/5"}]}}],
             "'tune': track 1 bar 2 has 5 beats"),
            ("tool fails", [dict(EFFECT, sox="synth 0.2 nosuchwave 440")],
             "clip 'fx_blip': sox failed"),
            ("clipping", [dict(EFFECT, sox="synth 0.2 sine 440 gain 12")],
             "clip 'fx_blip': sox clipped"),
        ]
        for label, clips, message in cases:
            with self.subTest(label):
                proc = self.build(clips)
                self.assertNotEqual(proc.returncode, 0)
                self.assertIn(message, proc.stderr)
                self.assertFalse(os.path.exists(self.ogg("fx_blip")))

    def test_missing_tool_names_the_clip(self):
        # A PATH with sox but without festival.
        bin_dir = os.path.join(self.dir, "bin")
        os.mkdir(bin_dir)
        for tool in ("sox", "soxi"):
            os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
        proc = self.build([EFFECT, SPEECH], env=dict(os.environ, PATH=bin_dir))
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("clip 'hello' needs 'text2wave'", proc.stderr)


if __name__ == "__main__":
    unittest.main()
