#!/usr/bin/env bash
# The window played by random taps and drags, as the game records it, replays headless to the
# same end: a few seconds in each carrying mode here; AJ_MONKEY_SECONDS=120 for two minutes.
set -euo pipefail
build=$1
monkey="$(dirname "$0")/../../tools/dev/monkey"
seconds=${AJ_MONKEY_SECONDS:-6}
xvfb-run -a "$monkey" --build "$build" --seconds "$seconds" --seed 2
xvfb-run -a "$monkey" --build "$build" --seconds "$seconds" --seed 3 -- --tap-to-carry
