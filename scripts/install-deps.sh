#!/usr/bin/env bash
# Installs the Debian packages a task needs, when missing:
#   play  building and playing the game
#   test  and its tests, benchmarks, format check and the window under a real X server (default)
#   ci    and the checks of the installed tree and the package
#   web   building the browser version (scripts/build-web.sh) and its test in Chromium
# Without root it only prints the apt-get command to run.
set -euo pipefail

what=${1:-test}
play=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-ttf-dev libjpeg62-turbo-dev libgif-dev libpng-dev libcairo2-dev libfontconfig-dev
    fonts-liberation2 xdg-utils
)
test=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    xvfb openbox
    python3
)
ci=(desktop-file-utils appstream lintian)
web=(emscripten binaryen clang-14 lld-14 node-acorn dpkg-dev chromium)
case "$what" in
    play) packages=("${play[@]}") ;;
    test) packages=("${play[@]}" "${test[@]}") ;;
    ci) packages=("${play[@]}" "${test[@]}" "${ci[@]}") ;;
    web) packages=("${play[@]}" "${web[@]}") ;;
    *)
        echo "usage: $0 [play|test|ci|web]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
