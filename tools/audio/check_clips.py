#!/usr/bin/python3
"""Measure built clips and flag what a listener would notice.

Usage: check_clips.py CLIPS_JSON OUT_DIR

Prints one row per clip (length, peak, loudness, longest pause) and exits
non-zero if any clip is missing, clipped, too quiet/loud for its kind, has a
long pause inside speech, or would click where a looping clip wraps around.
Every effect must stay at least EFFECT_UNDER_SPEECH_DB under the quietest
speech clip, both over its whole length (RMS) and in its loudest 50 ms, so
praise spoken over a chime is still heard.
"""

import json
import math
import os
import subprocess
import sys
from array import array

from build_clips import clip_file

BLOCK_S = 0.02
SILENT_DB = -45.0

# (min length, max length) in seconds.
LENGTHS = {"speech": (0.3, 6.0), "effect": (0.1, 0.6), "music": (20.0, 40.0)}
LONG_EFFECTS = {"fx_fanfare": (1.4, 2.3)}
MAX_SPEECH_PAUSE_S = 0.6
MUSIC_PEAK_DB = (-16.0, -12.0)
SPEECH_LOUDNESS_SPREAD_DB = 2.0
EFFECT_UNDER_SPEECH_DB = 2.0
WINDOW_S = 0.05


def samples_of(path):
    rate = int(subprocess.run(["soxi", "-r", path], capture_output=True, text=True,
                              check=True).stdout)
    raw = subprocess.run(["sox", path, "-t", "s16", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    data = array("h")
    data.frombytes(raw[: len(raw) // 2 * 2])
    if sys.byteorder == "big":
        data.byteswap()
    return data, rate


def db(power):
    return 10.0 * math.log10(power) if power > 0 else -math.inf


def measure(path):
    data, rate = samples_of(path)
    n = len(data)
    scale = 32768.0
    peak = max((abs(s) for s in data), default=0) / scale
    block = max(1, int(rate * BLOCK_S))
    powers = [sum(s * s for s in data[i:i + block]) / (block * scale * scale)
              for i in range(0, n - block + 1, block)]
    loud = [p for p in powers if db(p) > SILENT_DB]
    gated = db(sum(loud) / len(loud)) if loud else -math.inf
    # Longest run of silent blocks between the first and last sound.
    voiced = [i for i, p in enumerate(powers) if db(p) > SILENT_DB]
    longest = run = 0
    if voiced:
        for p in powers[voiced[0]:voiced[-1] + 1]:
            run = run + 1 if db(p) <= SILENT_DB else 0
            longest = max(longest, run)
    edge = max(1, rate // 100)
    # Loudest 50 ms, windows overlapping by half: what the ear hears at a hit.
    window = max(1, int(rate * WINDOW_S))
    step = max(1, window // 2)
    loudest = max((sum(s * s for s in data[i:i + window]) / (window * scale * scale)
                   for i in range(0, max(n - window, 0) + 1, step)), default=0.0)
    return {
        "seconds": n / rate,
        "peak_db": 20.0 * math.log10(peak) if peak > 0 else -math.inf,
        "rms_db": db(sum(s * s for s in data) / (max(n, 1) * scale * scale)),
        "loudness_db": gated,
        "loudest_db": db(loudest),
        "pause_s": longest * BLOCK_S,
        "full_scale": sum(1 for s in data if abs(s) >= 32767),
        # Jump from the last sample back to the first, as a fraction of the
        # typical sample-to-sample step near the seam.
        "seam": seam_ratio(data, edge),
    }


def seam_ratio(data, edge):
    if len(data) < 2 * edge + 2:
        return 0.0
    near = list(data[-edge:]) + list(data[:edge])
    steps = [abs(b - a) for a, b in zip(near, near[1:])]
    typical = sorted(steps)[len(steps) // 2] or 1
    return abs(data[0] - data[-1]) / typical


def effects_over_speech(rows):
    """Effects not at least EFFECT_UNDER_SPEECH_DB under the quietest speech
    clip, by whole-clip RMS and by loudest 50 ms."""
    problems = []
    speech = [m for _, kind, _, m in rows if kind == "speech"]
    if not speech:
        return problems
    for key, what in (("rms_db", "RMS"), ("loudest_db", "loudest 50 ms")):
        limit = min(m[key] for m in speech) - EFFECT_UNDER_SPEECH_DB
        for name, kind, _, m in rows:
            if kind == "effect" and m[key] > limit:
                problems.append("%s: %s %.1f dB, louder than %.1f dB (%g dB under the "
                                "quietest speech)" % (name, what, m[key], limit,
                                                      EFFECT_UNDER_SPEECH_DB))
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        clips = json.load(f)["clips"]
    rows, problems, loudness = [], [], {}
    for clip in clips:
        name, kind = clip["name"], clip["kind"]
        path = clip_file(argv[2], clip)
        if not os.path.exists(path):
            problems.append("%s: missing" % name)
            continue
        m = measure(path)
        rows.append((name, kind, path, m))
        lo, hi = LONG_EFFECTS.get(name, LENGTHS[kind])
        if not lo <= m["seconds"] <= hi:
            problems.append("%s: %.2f s, expected %.1f-%.1f s" % (name, m["seconds"], lo, hi))
        if m["full_scale"] or m["peak_db"] > -0.5:
            problems.append("%s: clipped (peak %.2f dBFS)" % (name, m["peak_db"]))
        if kind == "speech":
            loudness[name] = m["loudness_db"]
            if m["pause_s"] > MAX_SPEECH_PAUSE_S:
                problems.append("%s: %.2f s pause" % (name, m["pause_s"]))
        if kind == "music":
            if not MUSIC_PEAK_DB[0] <= m["peak_db"] <= MUSIC_PEAK_DB[1]:
                problems.append("%s: peak %.1f dBFS, expected %g..%g"
                                % ((name, m["peak_db"]) + MUSIC_PEAK_DB))
            if m["seam"] > 8:
                problems.append("%s: loop seam jumps %.0fx the usual step"
                                % (name, m["seam"]))
    problems += effects_over_speech(rows)
    if loudness:
        mid = sorted(loudness.values())[len(loudness) // 2]
        for name, value in loudness.items():
            if abs(value - mid) > SPEECH_LOUDNESS_SPREAD_DB:
                problems.append("%s: loudness %.1f dB, others about %.1f dB"
                                % (name, value, mid))

    print("%-18s %-7s %7s %8s %8s %9s %9s %7s" % (
        "clip", "kind", "seconds", "peak dB", "rms dB", "loud dB", "50ms dB", "pause"))
    for name, kind, _, m in rows:
        print("%-18s %-7s %7.2f %8.1f %8.1f %9.1f %9.1f %7.2f" % (
            name, kind, m["seconds"], m["peak_db"], m["rms_db"], m["loudness_db"],
            m["loudest_db"], m["pause_s"]))
    total = sum(os.path.getsize(path) for _, _, path, _ in rows)
    print("%d clips, %.2f s of audio, %.0f KiB" % (
        len(rows), sum(m["seconds"] for _, _, _, m in rows), total / 1024.0))
    for p in problems:
        print("problem: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
