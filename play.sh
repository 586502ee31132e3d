#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. Extra flags go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/dev/install-deps"
"$root/tools/dev/build"
exec "$root/build/airport-journey" "$@"
