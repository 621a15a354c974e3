#!/usr/bin/env bash
# How often the game wakes while the player only looks: the world map and the battlefield open,
# a click played out before, under a virtual X display (the headless driver is polled, so its
# figure means nothing). Usage: bench/idle_wakeups.sh [build dir]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)"; exit 1; }
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$tmp/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$build/dravenmark_bench" --benchmark_filter='IdleWakeups'
