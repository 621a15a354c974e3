#!/usr/bin/env bash
# The faces found at their known places are the ones fontconfig picks: the game run once as it
# starts (fontconfig left alone) and once with fontconfig's configuration named (asked), both
# name the same four font files in their logs.
# Usage: font_places.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
conf=/etc/fonts/fonts.conf  # fontconfig's own configuration, named outright
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DRAVENMARK_BENCH_EXIT_AT=MenuScreen
fonts() {  # the log's font lines of one run, without their times
    rm -rf "$work/state"
    XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state \
        timeout 20 "$game" --data-dir "$data" --window >/dev/null 2>&1
    grep -o 'font Liberation.*' "$work/state/dravenmark/dravenmark.log"
}
known=$(fonts)
asked=$(FONTCONFIG_FILE=$conf fonts)
[ "$(grep -c '^font ' <<<"$known")" -eq 4 ] || { echo "not four faces: $known" >&2; exit 1; }
[ "$known" = "$asked" ] || { printf 'known places:\n%s\nfontconfig:\n%s\n' "$known" "$asked" >&2; exit 1; }
echo "the known places give fontconfig's faces"
