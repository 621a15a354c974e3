#!/usr/bin/env bash
# Process start to the main menu's window on screen, timed as a whole process under a virtual
# X display: the game is started from its game directory and timed until its window is mapped
# and visible; then it is stopped. Usage: bench/startup_time.sh [build dir] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xdotool)"; exit 1; }
done
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" SDL_AUDIODRIVER=dummy
cd "$build/game"
total=0
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/dravenmark" >/dev/null 2>&1 &
    game=$!
    # xdotool's own --sync polls only twice a second: poll more finely here
    until xdotool search --onlyvisible --name DRVK >/dev/null 2>&1; do sleep 0.005; done
    end=$(date +%s%N)
    kill "$game" 2>/dev/null; wait "$game" 2>/dev/null || true
    ms=$(( (end - start) / 1000000 ))
    total=$(( total + ms ))
    echo "run $i: ${ms} ms"
done
echo "mean: $(( total / runs )) ms to the menu's window (${runs} runs)"
