#!/usr/bin/env bash
# Without the fonts the screens were laid out for, the game says which are missing and exits 1
# (never a menu without text), and artgen refuses to draw.
# Usage: no_fonts.sh GAME ARTGEN DATA_DIR
set -uo pipefail
game=$1 artgen=$2 data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/fonts.conf"
export FONTCONFIG_FILE=$work/fonts.conf HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$game" --data-dir "$data" --window 2>"$work/game.err"
status=$?
[ $status -eq 1 ] || { echo "the game without fonts ended with status $status" >&2; exit 1; }
grep -q "fonts were not found: Liberation Sans" "$work/game.err" || { cat "$work/game.err"; exit 1; }
"$artgen" "$work/art" 2>"$work/artgen.err"
status=$?
[ $status -eq 1 ] || { echo "artgen without fonts ended with status $status" >&2; exit 1; }
grep -q "needs the Liberation fonts" "$work/artgen.err" || { cat "$work/artgen.err"; exit 1; }
[ ! -e "$work/art" ] || { echo "artgen drew without its fonts" >&2; exit 1; }
echo "without fonts: both refuse"
