#!/usr/bin/env bash
# Installs the build into a fresh prefix as a parent's package would, starts the installed game
# from another folder, and runs the desktop-entry and AppStream validators over what it installed.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
id=app.airportjourney.AirportJourney
for f in bin/airport-journey share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
         share/airport-journey/scenes/index.json; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
# Every generated clip goes along, the music's .flac as well as the .ogg files.
for clip in "$build"/assets/audio/*.flac "$build"/assets/audio/*.ogg; do
  [ -e "$clip" ] || continue
  [ -e "$prefix/share/airport-journey/audio/${clip##*/}" ] || { echo "missing: audio/${clip##*/}"; exit 1; }
done
stray=$(find "$prefix/share/airport-journey" -name '.*')
[ -z "$stray" ] || { echo "build stamps installed: $stray"; exit 1; }
(cd / && "$prefix/bin/airport-journey" --headless --scene Level --seconds 1 --data-dir "$prefix/data")
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed and validated"
