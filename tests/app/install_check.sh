#!/usr/bin/env bash
# Installs the build into a fresh prefix as a parent's package would, starts the installed game
# from another folder, and runs the desktop-entry and AppStream validators over what it installed.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
id=app.airportjourney.game
data=share/airport-journey
for f in bin/airport-journey share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man6/airport-journey.6 \
         $data/scenes/index.json $data/sprites/index.json $data/fonts/Andika-Regular.ttf; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
for size in 48 64 128 256; do
  f=share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
# Every generated clip goes along, the music's .flac as well as the .ogg files.
for clip in "$build"/assets/audio/*.flac "$build"/assets/audio/*.ogg; do
  [ -e "$clip" ] || continue
  [ -e "$prefix/$data/audio/${clip##*/}" ] || { echo "missing: audio/${clip##*/}"; exit 1; }
done
# Only what the game reads: no build stamps, no sprite PNG (the game loads the QOI files the
# sprite index names, and each of those is there).
stray=$(find "$prefix/$data" -name '.*' -o -name '*.png')
[ -z "$stray" ] || { echo "installed but never read: $stray"; exit 1; }
python3 - "$prefix/$data/sprites" <<'PY'
import json, os, sys
folder = sys.argv[1]
files = []
for name, info in json.load(open(os.path.join(folder, "index.json")))["sprites"].items():
    files.append(info.get("file", name + ".png"))
    if "half" in info:
        files.append(info["half"]["file"])
missing = [f for f in files if not os.path.exists(os.path.join(folder, f))]
if missing:
    sys.exit("sprites without their picture: " + ", ".join(missing[:10]))
PY
(cd / && "$prefix/bin/airport-journey" --headless --scene Level --seconds 1 --data-dir "$prefix/data")
# Without the PNGs the installed game draws the very pixels of the build's (whole and half pictures).
for shot in "Level 2 1024x768" "Main 2 2048x1536"; do
  read -r scene at size <<< "$shot"
  shoot() { "$1" --seed 3 --screenshot "$2" --at "$at" --scene "$scene" --size "$size" --data-dir "$3" > /dev/null; }
  shoot "$build/airport-journey" "$prefix/built.png" "$prefix/built-data"
  (cd / && shoot "$prefix/bin/airport-journey" "$prefix/installed.png" "$prefix/installed-data")
  cmp -s "$prefix/built.png" "$prefix/installed.png" ||
    { echo "the installed game draws $scene at $size otherwise than the build"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed and validated"
