#!/usr/bin/env bash
# Installs what playing needs when it is missing, builds the game and its data (no tests,
# benchmarks or fuzzers) and starts it. Saved games, score tables and the profile go to
# ~/.local/share/dravenmark, the settings to ~/.config/dravenmark (see the README).
# Run through sudo, it installs the packages as root and then builds and plays as the user who ran
# sudo, so that build/ and the player's folders never become root's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    "$root/scripts/install-deps.sh" play
    # A build tree an earlier run as root left behind becomes the user's again.
    if [ -d "$build" ] && [ "$(stat -c %u "$build")" -eq 0 ]; then
        chown -R "$SUDO_USER:$(id -gn "$SUDO_USER")" "$build"
    fi
    # The user's own environment, with the desktop session's variables that sudo dropped, so
    # that the window and the sound open.
    home=$(getent passwd "$SUDO_USER" | cut -d: -f6)
    keep=("HOME=$home" "USER=$SUDO_USER" "LOGNAME=$SUDO_USER" "PATH=$PATH")
    for var in DISPLAY WAYLAND_DISPLAY XAUTHORITY PULSE_SERVER SDL_VIDEODRIVER SDL_AUDIODRIVER BUILD_DIR; do
        [ -n "${!var:-}" ] && keep+=("$var=${!var}")
    done
    runtime="/run/user/$(id -u "$SUDO_USER")"
    [ -d "$runtime" ] && keep+=("XDG_RUNTIME_DIR=$runtime")
    exec runuser -u "$SUDO_USER" -- env -i "${keep[@]}" "$0" "$@"
fi

"$root/scripts/install-deps.sh" play
"$root/scripts/build.sh" dravenmark_play
exec "$build/dravenmark" "$@"
