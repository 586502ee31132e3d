#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/dev/install-deps"
"$root/tools/dev/build"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
