#!/usr/bin/env bash
# The world map's benchmarks in the browser against the native ones: bench/map_bench.cpp built for
# the browser (as the game is linked) and run in Debian's headless Chromium, then the native build's.
#   bench/web_bench.sh [--benchmark_filter=...]      (needs a native build in build/, or $BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "--benchmark_filter=WorldMap|ContinentMap|TravelConfirmation|FlightAnimation|DailyReport"
"$root/scripts/build-web.sh" bench >/dev/null
(cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
echo "== in the browser"
node "$root/tests/web/web_bench.js" "$@"
echo "== native"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${BUILD_DIR:-$root/build}/dravenmark_bench" "$@"
