#!/usr/bin/env bash
# Installs what building and playing needs, builds the game, and starts it in a window. Extra
# flags go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/dev/install-deps" play
"$root/tools/dev/build" --game
exec "$root/build/airport-journey" "$@"
