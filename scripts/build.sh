#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): everything, or the targets given (play.sh
# asks for dravenmark_play). Configuring runs every time, so that packages installed since the
# last build (GoogleTest for the tests) are found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
first=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    command -v ninja >/dev/null 2>&1 && first+=(-G Ninja)
    first+=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
fi
# shellcheck disable=SC2086  # CMAKE_EXTRA holds several options
cmake -S "$root" -B "$build" ${first[@]+"${first[@]}"} ${CMAKE_EXTRA:-} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" ${targets[@]+"${targets[@]}"}
