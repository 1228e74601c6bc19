#!/usr/bin/env bash
# Builds the two installers and the native test tree:
#   out/win32/MVInstall.exe   the shipped 32-bit installer
#   out/win64/MVInstall.exe   the same sources as a 64-bit program (runs under wine64)
#   out/build-native          native unit tests and the Wine test drivers
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

jobs=$(nproc)
configure() {  # dir [cmake args...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

configure out/build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel
configure out/build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=MinSizeRel
configure out/build-native -DCMAKE_BUILD_TYPE=Debug -DMV_WIN64_DIR="$root/out/build-win64"

cmake --build out/build-win32 -j "$jobs"
cmake --build out/build-win64 -j "$jobs"
cmake --build out/build-native -j "$jobs"

mkdir -p out/win32 out/win64
cp out/build-win32/bin/MVInstall.exe out/win32/MVInstall.exe
cp out/build-win64/bin/MVInstall.exe out/win64/MVInstall.exe
