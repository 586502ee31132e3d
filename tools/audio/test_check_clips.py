"""Tests for check_clips.py's loudness rule. Run: /usr/bin/python3 -m unittest
test_check_clips (from tools/audio)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "check_clips.py")
HAVE_SOX = all(shutil.which(t) for t in ("sox", "soxi"))

# A stand-in for a spoken sentence: a voice-like warble of 1.2 s.
SPEECH = "synth 1.2 sine 220 tremolo 5 60 fade h 0.05 1.2 0.1 gain -n -8"


@unittest.skipUnless(HAVE_SOX, "needs sox")
class TestEffectsUnderSpeech(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="aj_test_check_")
        self.addCleanup(shutil.rmtree, self.dir)

    def check(self, effect_gain):
        clips = [{"name": "hello", "kind": "speech", "text": "Hello!"},
                 {"name": "fx_blip", "kind": "effect", "sox": "unused"}]
        for name, sox in (("hello", SPEECH),
                          ("fx_blip", "synth 0.3 sine 660 fade h 0.01 0.3 0.1 gain -n %g"
                           % effect_gain)):
            subprocess.run(["sox", "-n", "-r", "22050", "-c", "1",
                            os.path.join(self.dir, name + ".ogg")] + sox.split(), check=True)
        path = os.path.join(self.dir, "clips.json")
        with open(path, "w") as f:
            json.dump({"clips": clips}, f)
        return subprocess.run([sys.executable, SCRIPT, path, self.dir],
                              capture_output=True, text=True)

    def test_an_effect_as_loud_as_speech_or_louder_fails_and_a_quiet_one_passes(self):
        # The tone's RMS is its peak minus 3 dB; the warble's is lower still, so an
        # effect peaking with the speech is already louder than it.
        for gain, fails in ((-3, True), (-8, True), (-22, False)):
            with self.subTest(effect_peak=gain):
                proc = self.check(gain)
                problems = [l for l in proc.stdout.splitlines() if l.startswith("problem: fx_blip")]
                self.assertEqual(proc.returncode != 0, fails, proc.stdout)
                self.assertEqual(bool(problems), fails, proc.stdout)
                if fails:
                    self.assertTrue(any("RMS" in p for p in problems), problems)
                    self.assertTrue(any("loudest 50 ms" in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
