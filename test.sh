#!/usr/bin/env bash
# Installs what is missing, builds, builds the Debian package and plays it from a throwaway
# root, then runs every test (CTest's summary closes the output).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/dev/install-deps" test
"$root/tools/dev/build"
"$root/tools/dev/package-check"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
