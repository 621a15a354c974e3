#!/usr/bin/env bash
# The window against a real X server (Xvfb): fullscreen and the canvas's layout, once without a
# window manager and once under openbox. Skipped where Xvfb is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb not installed: skipped"
    exit 0
fi
bin="${BUILD_DIR:-build}/test_platform_ui"
tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

run() {
    "$bin" --gtest_filter='X11Window*' >"$tmp/out" 2>&1 || { cat "$tmp/out"; exit 1; }
    if grep -q '\[  SKIPPED \]' "$tmp/out"; then
        cat "$tmp/out"
        echo "the X11 tests were skipped under a display" >&2
        exit 1
    fi
    echo "X11 window tests passed $1"
}
run "without a window manager"
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    run "under openbox"
fi
