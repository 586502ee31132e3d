#!/usr/bin/python3
"""Build the game's sound clips from clips.json.

Usage: build_clips.py CLIPS_JSON OUT_DIR [-j JOBS]

Writes OUT_DIR/<name>.flac for music and OUT_DIR/<name>.ogg for every other clip,
and OUT_DIR/.stamps/<name>.sha1 next to it; a clip is rebuilt only when its
definition (or the processing for its kind) changed or its file is missing.
Nothing else in OUT_DIR is touched but a clip's own file in its other format.
See assets/audio/README.md for the clip format.
"""

import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from array import array

VOICE = "voice_cmu_us_slt_arctic_hts"
SPEECH_RATE = 22050
SYNTH_RATE = 44100
# File format and sox output options per kind. Music streams for as long as a scene
# is open, and decoding FLAC takes far less CPU than Vorbis; speech and effects are
# decoded once into memory, so they stay small Vorbis files.
OUTPUT = {
    "speech": ("ogg", ["-C", "4"]),
    "effect": ("ogg", ["-C", "4"]),
    "music": ("flac", ["-b", "16", "-C", "8"]),
}

# Raw festival output -> warmer, slower, trimmed. The level is set afterwards from
# a measured loudness, so the chain starts with a fixed peak for a stable trim.
SPEECH_SHAPE = ("highpass 60 gain -n -3 pitch 200 tempo -s 0.9 "
                "silence 1 0.05 1% reverse silence 1 0.05 1% reverse "
                "rate -v " + str(SPEECH_RATE))
SPEECH_FADE = "fade q 0.01 -0 0.04"
SPEECH_LOUDNESS_DB = -20.0   # gated RMS every speech clip is brought to
SPEECH_PEAK_MAX_DB = -1.0    # never louder than this, even if that costs loudness

FLOAT_WAV = ["-e", "floating-point", "-b", "32"]
MIX_HEADROOM_DB = 9.0
DEFAULT_PEAK_DB = -3.0       # a recipe's output peak unless it says otherwise

# Part of every stamp, so changing how a kind is processed rebuilds that kind.
# Bump a version when changing code that shapes the sound but no setting here.
SPEECH_VERSION = 2
SYNTH_VERSION = 5


def processing_of(clip):
    """The settings that shape a clip besides its own definition."""
    kind = clip["kind"]
    if kind == "speech":
        return {"v": SPEECH_VERSION, "voice": VOICE, "shape": SPEECH_SHAPE,
                "fade": SPEECH_FADE, "loudness": SPEECH_LOUDNESS_DB,
                "peak": SPEECH_PEAK_MAX_DB, "out": OUTPUT[kind]}
    if "recipe" in clip:
        return {"v": SYNTH_VERSION, "rate": SYNTH_RATE, "out": OUTPUT[kind],
                "headroom": MIX_HEADROOM_DB, "peak": DEFAULT_PEAK_DB}
    return {"v": SYNTH_VERSION, "rate": SYNTH_RATE, "out": OUTPUT[kind]}


def clip_file(out_dir, clip):
    """Where a clip is written: its name, with its kind's format."""
    return os.path.join(out_dir, clip["name"] + "." + OUTPUT[clip["kind"]][0])


NAME_RE = re.compile(r"^[a-z][a-z0-9_]*$")
NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d+)$")
PITCH_CLASS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


class ClipError(Exception):
    """A clip could not be built; the message says why."""


# ---------------------------------------------------------------- definitions

def load_clips(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise ClipError("cannot read %s: %s" % (path, e))
    clips = data.get("clips") if isinstance(data, dict) else None
    if not isinstance(clips, list):
        raise ClipError('%s: expected {"clips": [...]}' % path)
    seen = set()
    for i, clip in enumerate(clips):
        name = clip.get("name") if isinstance(clip, dict) else None
        if not isinstance(name, str) or not NAME_RE.match(name):
            raise ClipError("clip #%d: bad or missing name %r" % (i + 1, name))
        if name in seen:
            raise ClipError("clip '%s' is listed twice" % name)
        seen.add(name)
        validate_clip(clip)
    return clips


def validate_clip(clip):
    name, kind = clip["name"], clip.get("kind")
    if kind == "speech":
        if not isinstance(clip.get("text"), str) or not clip["text"].strip():
            raise ClipError("clip '%s': speech needs a non-empty \"text\"" % name)
    elif kind in ("effect", "music"):
        has_sox, has_recipe = "sox" in clip, "recipe" in clip
        if has_sox == has_recipe:
            raise ClipError("clip '%s': give exactly one of \"sox\" or \"recipe\"" % name)
        if has_sox and not (isinstance(clip["sox"], str) and clip["sox"].strip()):
            raise ClipError("clip '%s': \"sox\" must be a non-empty string" % name)
        if has_recipe:
            plan_recipe(name, clip["recipe"])
    else:
        raise ClipError("clip '%s': kind must be speech, effect or music, not %r"
                        % (name, kind))


def stamp_of(clip):
    key = json.dumps({"clip": clip, "processing": processing_of(clip)},
                     sort_keys=True, separators=(",", ":"))
    return hashlib.sha1(key.encode("utf-8")).hexdigest()


# ---------------------------------------------------------------- tools

def repeatable(argv):
    # sox -R: the same noise, dither and encoder seed on every run, so rebuilding
    # an unchanged clip gives the same sound.
    return argv[:1] + ["-R"] + argv[1:] if argv[0] == "sox" else argv


def run(clip_name, argv):
    """Run a tool; any failure or sox clipping warning fails the clip."""
    argv = repeatable(argv)
    try:
        proc = subprocess.run(argv, capture_output=True, text=True)
    except FileNotFoundError:
        raise ClipError("clip '%s': '%s' is not installed" % (clip_name, argv[0]))
    err = proc.stderr.strip()
    if proc.returncode != 0 or "SIOD ERROR" in err:
        raise ClipError("clip '%s': %s failed (exit %d): %s"
                        % (clip_name, argv[0], proc.returncode, last_lines(err)))
    if "clipped" in err:
        raise ClipError("clip '%s': %s clipped the audio; lower its gain: %s"
                        % (clip_name, argv[0], last_lines(err)))
    return proc


def last_lines(text, n=3):
    lines = [l for l in text.splitlines() if l.strip()]
    return " | ".join(lines[-n:]) if lines else "(no message)"


def peak_db(clip_name, path):
    err = run(clip_name, ["sox", path, "-n", "stats"]).stderr
    m = re.search(r"^Pk lev dB\s+(\S+)", err, re.M)
    if not m:
        raise ClipError("clip '%s': sox stats gave no peak level" % clip_name)
    return float(m.group(1))


def gated_rms_db(clip_name, path):
    """Loudness of the voiced part: RMS over 50 ms blocks, ignoring pauses."""
    raw = run_bytes(clip_name, ["sox", path, "-t", "s16", "-c", "1", "-"])
    samples = array("h")
    samples.frombytes(raw[: len(raw) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    rate = SPEECH_RATE
    block = rate // 20
    powers = []
    for start in range(0, len(samples) - block + 1, block // 2):
        chunk = samples[start:start + block]
        powers.append(sum(s * s for s in chunk) / (block * 32768.0 ** 2))
    powers = [p for p in powers if p > 1e-7]           # absolute gate, -70 dBFS
    if not powers:
        raise ClipError("clip '%s': speech came out silent" % clip_name)
    mean = sum(powers) / len(powers)
    loud = [p for p in powers if p > mean / 10.0]      # relative gate, -10 dB
    return 10.0 * math.log10(sum(loud) / len(loud))


def run_bytes(clip_name, argv):
    argv = repeatable(argv)
    try:
        proc = subprocess.run(argv, capture_output=True)
    except FileNotFoundError:
        raise ClipError("clip '%s': '%s' is not installed" % (clip_name, argv[0]))
    if proc.returncode != 0:
        raise ClipError("clip '%s': %s failed (exit %d): %s" % (
            clip_name, argv[0], proc.returncode,
            last_lines(proc.stderr.decode("utf-8", "replace"))))
    return proc.stdout


def encode(clip_name, src, dest, kind, effects=()):
    # The format follows dest's extension; from the float mix straight to the
    # final file, never through another lossy one.
    run(clip_name, ["sox", src] + OUTPUT[kind][1] + [dest] + list(effects))


# ---------------------------------------------------------------- speech

def build_speech(clip, tmp, dest):
    name = clip["name"]
    text_path = os.path.join(tmp, "text.txt")
    with open(text_path, "w", encoding="utf-8") as f:
        f.write(clip["text"].strip() + "\n")
    raw = os.path.join(tmp, "raw.wav")
    run(name, ["text2wave", "-eval", "(%s)" % VOICE, text_path, "-o", raw])
    if not os.path.exists(raw) or os.path.getsize(raw) <= 44:
        raise ClipError("clip '%s': text2wave wrote no audio (is festvox-us-slt-hts "
                        "installed?)" % name)
    shaped = os.path.join(tmp, "shaped.wav")
    run(name, ["sox", raw] + FLOAT_WAV + [shaped] + SPEECH_SHAPE.split())
    gain = SPEECH_LOUDNESS_DB - gated_rms_db(name, shaped)
    gain = min(gain, SPEECH_PEAK_MAX_DB - peak_db(name, shaped))
    encode(name, shaped, dest, "speech",
           SPEECH_FADE.split() + ["gain", "%.2f" % gain])


# ---------------------------------------------------------------- effects, music

def build_sox(clip, tmp, dest):
    args = shlex.split(clip["sox"])
    out = os.path.join(tmp, "out.wav")
    run(clip["name"], synth_cmd(out) + args)
    encode(clip["name"], out, dest, clip["kind"])


def synth_cmd(out):
    # Rate on the null input too, so synth runs at the output rate (sample counts
    # and lengths in a recipe are then exact, with no resampling).
    return ["sox", "-r", str(SYNTH_RATE), "-c", "1", "-n"] + FLOAT_WAV + [out]


def note_hz(clip_name, note):
    m = NOTE_RE.match(note)
    if not m:
        raise ClipError("clip '%s': bad note %r (use e.g. C5, F#4, Bb3, r)"
                        % (clip_name, note))
    letter, accidental, octave = m.groups()
    midi = 12 * (int(octave) + 1) + PITCH_CLASS[letter.lower()]
    midi += {"#": 1, "b": -1, "": 0}[accidental]
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_notes(clip_name, track_no, text, beats_per_bar):
    """'C5/1 E5+G5/0.5 r/2 | ...' -> [(freqs or None, beats)], total beats."""
    events, bar, bar_no, total = [], 0.0, 1, 0.0

    def close_bar():
        if beats_per_bar and abs(bar - beats_per_bar) > 1e-6:
            raise ClipError("clip '%s': track %d bar %d has %g beats, not %g"
                            % (clip_name, track_no, bar_no, bar, beats_per_bar))

    for token in text.split():
        if token == "|":
            close_bar()
            bar, bar_no = 0.0, bar_no + 1
            continue
        pitch, sep, length = token.partition("/")
        try:
            beats = float(length) if sep else math.nan
        except ValueError:
            beats = math.nan
        if not beats > 0:
            raise ClipError("clip '%s': track %d: %r needs a length in beats, "
                            "e.g. C5/1" % (clip_name, track_no, token))
        freqs = None if pitch.lower() == "r" else tuple(
            note_hz(clip_name, p) for p in pitch.split("+"))
        events.append((freqs, beats))
        bar += beats
        total += beats
    if bar > 0:
        close_bar()
    return events, total


def plan_recipe(name, recipe):
    """Check a recipe and resolve its notes; returns the parsed tracks."""
    if not isinstance(recipe, dict):
        raise ClipError("clip '%s': recipe must be an object" % name)
    tracks = recipe.get("tracks", [])
    layers = recipe.get("layers", [])
    if not tracks and not layers:
        raise ClipError("clip '%s': recipe needs \"tracks\" or \"layers\"" % name)
    voices = recipe.get("voices", {})
    bpm = recipe.get("bpm")
    if tracks and not (isinstance(bpm, (int, float)) and bpm > 0):
        raise ClipError("clip '%s': recipe with tracks needs a positive \"bpm\"" % name)
    parsed = []
    for i, track in enumerate(tracks, 1):
        voice = voices.get(track.get("voice"))
        if not isinstance(voice, dict) or not voice.get("tones"):
            raise ClipError("clip '%s': track %d uses unknown voice %r"
                            % (name, i, track.get("voice")))
        events, total = parse_notes(name, i, track.get("notes", ""),
                                    recipe.get("beats_per_bar"))
        if not events:
            raise ClipError("clip '%s': track %d has no notes" % (name, i))
        parsed.append((track, voice, events, total))
    totals = {round(t[3], 6) for t in parsed}
    if recipe.get("loop") and len(totals) > 1:
        raise ClipError("clip '%s': looping tracks differ in length (%s beats)"
                        % (name, ", ".join("%g" % t for t in sorted(totals))))
    for i, layer in enumerate(layers, 1):
        if not isinstance(layer.get("sox"), str):
            raise ClipError("clip '%s': layer %d needs a \"sox\" string" % (name, i))
    return parsed


def db_to_factor(db):
    return "%.6f" % (10.0 ** (db / 20.0))


def render_note(name, path, voice, freqs, n):
    tones = voice["tones"]
    specs, weights = [], []
    for f in freqs:
        for tone in tones:
            specs += [tone.get("wave", "sine"), "%.3f" % (f * tone.get("ratio", 1.0))]
            specs += str(tone.get("args", "")).split()
            # Half scale, so two ringing notes can overlap without clipping.
            weights.append(0.5 * tone.get("level", 1.0) / len(freqs))
    attack = min(voice.get("attack", 0.005), n / SYNTH_RATE / 2)
    release = min(voice.get("release", 0.05), n / SYNTH_RATE - attack)
    cmd = synth_cmd(path)
    if len(weights) > 1:
        cmd += ["channels", str(len(weights))]
    cmd += ["synth", "%ds" % n] + specs
    cmd += ["remix", ",".join("%dv%.5f" % (i + 1, w) for i, w in enumerate(weights))]
    cmd += ["fade", voice.get("shape", "q"), "%.4f" % attack, "%ds" % n, "%.4f" % release]
    cmd += str(voice.get("effects", "")).split()
    run(name, cmd)


def render_track(name, tmp, index, track, voice, events, bpm, cache):
    """Render one track; returns its file and its length on the beat grid.

    A voice with "ring" lets each note sound on past its slot, under the next
    note. Notes then alternate between two lanes, each a plain concatenation of
    notes and silences, and the lanes are mixed: overlap without an explicit
    offset per note."""
    spb = 60.0 * SYNTH_RATE / bpm            # samples per beat
    # Boundaries on the beat grid, so rounding never drifts over a long tune.
    edges = [0]
    beat = 0.0
    for _, beats in events:
        beat += beats
        edges.append(round(beat * spb))
    ring = round(voice.get("ring", 0.0) * SYNTH_RATE)

    def piece(key, make):
        if key not in cache:
            cache[key] = os.path.join(tmp, "n%03d.wav" % len(cache))
            make(cache[key])
        return cache[key]

    def silence(n):
        return piece(("rest", n), lambda path: run(
            name, synth_cmd(path) + ["trim", "0", "%ds" % n]))

    lanes = [[], []] if ring else [[]]
    cursors = [0] * len(lanes)
    for i, (freqs, _) in enumerate(events):
        lane = i % len(lanes)
        start, slot = edges[i], edges[i + 1] - edges[i]
        if freqs is None:
            continue
        next_slot = edges[i + 2] - edges[i + 1] if i + 2 < len(edges) else ring
        n = slot + min(ring, next_slot)
        if start > cursors[lane]:
            lanes[lane].append(silence(start - cursors[lane]))
        lanes[lane].append(piece((track["voice"], freqs, n), lambda path: render_note(
            name, path, voice, freqs, n)))
        cursors[lane] = start + n
    for lane, parts in enumerate(lanes):
        if not parts:                        # only rests: keep the length
            parts.append(silence(edges[-1]))
    lane_files = []
    for lane, parts in enumerate(lanes):
        out = os.path.join(tmp, "track%d_%d.wav" % (index, lane))
        run(name, ["sox"] + parts + FLOAT_WAV + [out])
        lane_files.append(out)
    if len(lane_files) == 1:
        return lane_files[0], edges[-1]
    out = os.path.join(tmp, "track%d.wav" % index)
    run(name, ["sox", "-m", "-v", "1", lane_files[0], "-v", "1", lane_files[1]]
        + FLOAT_WAV + [out])
    return out, edges[-1]


def build_recipe(clip, tmp, dest):
    name, recipe = clip["name"], clip["recipe"]
    parsed = plan_recipe(name, recipe)
    inputs, loop_samples, cache = [], 0, {}
    for i, (track, voice, events, _) in enumerate(parsed, 1):
        path, n = render_track(name, tmp, i, track, voice, events, recipe["bpm"], cache)
        inputs.append((path, track.get("gain", 0.0)))
        loop_samples = max(loop_samples, n)
    for i, layer in enumerate(recipe.get("layers", []), 1):
        path = os.path.join(tmp, "layer%d.wav" % i)
        args = shlex.split(layer["sox"])
        if layer.get("at", 0):
            args += ["pad", "%.4f" % layer["at"]]
        run(name, synth_cmd(path) + args)
        inputs.append((path, layer.get("gain", 0.0)))

    # sox clips its internal samples at full scale even when writing floats, so
    # the mix keeps ample headroom; "peak" sets the real level at the end.
    headroom = -MIX_HEADROOM_DB - 20.0 * math.log10(len(inputs))
    mixed = os.path.join(tmp, "mix.wav")
    cmd = ["sox", "-m"] if len(inputs) > 1 else ["sox"]
    for path, gain in inputs:
        cmd += ["-v", db_to_factor(gain + headroom), path]
    cmd += FLOAT_WAV + [mixed]
    tail = recipe.get("tail", 0)
    if tail:
        cmd += ["pad", "0", "%.4f" % tail]
    run(name, cmd)
    if recipe.get("post", "").strip():
        shaped = os.path.join(tmp, "post.wav")
        run(name, ["sox", mixed] + FLOAT_WAV + [shaped] + shlex.split(recipe["post"]))
        mixed = shaped

    final = mixed
    if recipe.get("loop"):
        final = fold_loop(name, tmp, mixed, loop_samples)
    effects = []
    if recipe.get("fade_out"):
        # Here, straight after reading a file: after some effects (reverb) sox
        # misjudges the length that "-0" refers to.
        effects += ["fade", "q", "0", "-0", "%.4f" % recipe["fade_out"]]
    effects += ["gain", "-n", "%.2f" % recipe.get("peak", DEFAULT_PEAK_DB)]
    encode(name, final, dest, clip["kind"], effects)


def fold_loop(name, tmp, mixed, loop_samples):
    """Cut to the loop length and mix what rings past the end into the start,
    so playing it back to back sounds like one continuous performance."""
    head, tail, out = (os.path.join(tmp, f) for f in ("head.wav", "tail.wav", "loop.wav"))
    run(name, ["sox", mixed, head, "trim", "0", "%ds" % loop_samples])
    run(name, ["sox", mixed, tail, "trim", "%ds" % loop_samples])
    if int(run(name, ["soxi", "-s", tail]).stdout) == 0:   # nothing rang on
        return head
    run(name, ["sox", "-m", "-v", "1", head, "-v", "1", tail] + FLOAT_WAV + [out])
    return out


# ---------------------------------------------------------------- driver

def build_one(clip, out_dir, stamp):
    name = clip["name"]
    dest = clip_file(out_dir, clip)
    with tempfile.TemporaryDirectory(prefix="aj_clip_%s_" % name) as tmp:
        part = os.path.join(tmp, os.path.basename(dest))
        if clip["kind"] == "speech":
            build_speech(clip, tmp, part)
        elif "recipe" in clip:
            build_recipe(clip, tmp, part)
        else:
            build_sox(clip, tmp, part)
        seconds = float(run(name, ["soxi", "-D", part]).stdout.strip())
        # Replace the old file only once the new one is complete.
        shutil.move(part, dest + ".part")
        os.replace(dest + ".part", dest)
    # The same clip in another format, left by an older build, must not be played.
    for ext in {fmt for fmt, _ in OUTPUT.values()}:
        stale = os.path.join(out_dir, name + "." + ext)
        if stale != dest and os.path.exists(stale):
            os.remove(stale)
    stamp_path = os.path.join(out_dir, ".stamps", name + ".sha1")
    with open(stamp_path + ".part", "w") as f:
        f.write(stamp + "\n")
    os.replace(stamp_path + ".part", stamp_path)
    return seconds


def is_current(clip, out_dir, stamp):
    try:
        with open(os.path.join(out_dir, ".stamps", clip["name"] + ".sha1")) as f:
            recorded = f.read().strip()
    except OSError:
        return False
    return recorded == stamp and os.path.exists(clip_file(out_dir, clip))


def check_tools(todo):
    needs = {}
    for clip in todo:
        tools = ["sox", "soxi"] + (["text2wave"] if clip["kind"] == "speech" else [])
        for tool in tools:
            needs.setdefault(tool, clip["name"])
    missing = [(t, c) for t, c in needs.items() if shutil.which(t) is None]
    if missing:
        raise ClipError("; ".join(
            "clip '%s' needs '%s', which is not installed (Debian: apt-get install %s)"
            % (c, t, "festival festvox-us-slt-hts" if t == "text2wave"
               else "sox libsox-fmt-all") for t, c in missing))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build the game's sound clips.")
    parser.add_argument("clips_json")
    parser.add_argument("out_dir")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)
    try:
        clips = load_clips(args.clips_json)
        os.makedirs(os.path.join(args.out_dir, ".stamps"), exist_ok=True)
        stamps = {c["name"]: stamp_of(c) for c in clips}
        todo = [c for c in clips if not is_current(c, args.out_dir, stamps[c["name"]])]
        # Longest jobs first, so the short ones fill the gaps at the end.
        todo.sort(key=lambda c: (c["kind"] != "music", -len(c.get("text", ""))))
        check_tools(todo)
    except (ClipError, OSError) as e:
        print("build_clips: %s" % e, file=sys.stderr)
        return 1

    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(build_one, c, args.out_dir, stamps[c["name"]]): c
                   for c in todo}
        for future in concurrent.futures.as_completed(futures):
            clip = futures[future]
            try:
                seconds = future.result()
            except ClipError as e:
                failures.append(str(e))
                continue
            except OSError as e:
                failures.append("clip '%s': %s" % (clip["name"], e))
                continue
            print("built %-8s %-20s %6.2f s" % (clip["kind"], clip["name"], seconds),
                  flush=True)
    sys.stdout.flush()
    for message in failures:
        print("build_clips: %s" % message, file=sys.stderr, flush=True)
    print("%d built, %d up to date, %d failed"
          % (len(todo) - len(failures), len(clips) - len(todo), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
