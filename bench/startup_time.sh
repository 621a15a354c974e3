#!/usr/bin/env bash
# Process start to the main menu's first frame on the window, against a bare SDL2 program that
# opens an 800 x 600 window and shows one frame (bench/programs/bare_window.cpp), both timed as
# whole processes, turn about: under a virtual X display of 800 x 600 and of 1920 x 1080 (no window
# manager), and with SDL's dummy video driver. The game ends at the menu's first frame
# ($DRAVENMARK_BENCH_EXIT_AT=MenuScreen), the bare program after its own frame.
# Usage: bench/startup_time.sh [build dir] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)"; exit 1; }
tmp=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT

# Milliseconds (with a decimal) that one run of the command takes.
run_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.1f\n", ns / 1e6 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local label=$1
    : >"$tmp/game"
    : >"$tmp/bare"
    (cd "$build/game" && DRAVENMARK_BENCH_EXIT_AT=MenuScreen timeout 20 "$build/dravenmark" >/dev/null 2>&1) || true  # warm the file cache
    for _ in $(seq "$runs"); do
        run_ms "$build/bench_bare_window" >>"$tmp/bare"
        (cd "$build/game" && run_ms env DRAVENMARK_BENCH_EXIT_AT=MenuScreen "$build/dravenmark") >>"$tmp/game"
    done
    local g b
    g=$(median <"$tmp/game")
    b=$(median <"$tmp/bare")
    printf '%-22s game %7.1f ms   bare SDL2 %7.1f ms   ratio %5.2f x   (medians of %d)\n' \
        "$label" "$g" "$b" "$(awk -v g="$g" -v b="$b" 'BEGIN { print g / b }')" "$runs"
}

export SDL_AUDIODRIVER=dummy
# The player's folders of these runs: a scratch place, with the settings' defaults (fullscreen).
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state"
for size in 800x600 1920x1080; do
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$tmp/display")" SDL_VIDEODRIVER=x11 measure "X11 $size"
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
SDL_VIDEODRIVER=dummy measure "dummy driver"
