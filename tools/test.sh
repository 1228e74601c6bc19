#!/usr/bin/env bash
# Installs the prerequisites, builds everything and runs every test: the
# native unit tests under sanitizers, the Windows-side tests and the
# end-to-end installations under wine64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/prereqs.sh
tools/build.sh
cd out/build-native
ctest --output-on-failure -j 2 "$@"
