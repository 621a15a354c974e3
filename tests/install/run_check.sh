#!/usr/bin/env bash
# Runs the installed-tree check's driver and then the game itself from a fresh working folder with
# a fresh HOME, and looks where their files went: each one in that HOME's folders of the game
# (data, config, state), none in the working folder, none in the data folder.
# Usage: run_check.sh DRIVER GAME DATA_DIR [GAME OPTION...]
# With DM_CHECK_USER=<user>, run as root, both run as that user.
set -euo pipefail
driver=$1 game=$2 data=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
home=$work/home cwd=$work/elsewhere
mkdir -p "$home" "$cwd"
run=()
if [ -n "${DM_CHECK_USER:-}" ] && [ "$(id -u)" -eq 0 ]; then
    chown "$DM_CHECK_USER" "$home" "$cwd"
    run=(setpriv --reuid="$DM_CHECK_USER" --regid="$(id -g "$DM_CHECK_USER")" --clear-groups --)
fi
launch() {
    (cd "$cwd" && env -i PATH=/usr/bin:/bin HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ${run[@]+"${run[@]}"} "$@")
}
fail() {
    echo "install check: $*" >&2
    exit 1
}
touch "$work/stamp"

# The command line answers without a window and without a file.
# (Outputs are read whole: grep -q ending a pipe early would fail it under pipefail.)
[[ $(launch "$game" --version) == "dravenmark "[0-9]* ]] || fail "--version"
[[ $(launch "$game" --help) == *"--data-dir DIR"* ]] || fail "--help"
status=0
launch "$game" --no-such-option 2>"$work/usage" || status=$?
[ "$status" -eq 2 ] && grep -q '^Usage: dravenmark' "$work/usage" || fail "an unknown option gave status $status"
[ -z "$(find "$home" "$cwd" -mindepth 1)" ] || fail "the command line alone wrote files"

launch "$driver" --window "$@" || fail "the driver's script failed"
# The game itself, ended as a desktop ends a program; its log pushes the driver's aside.
launch timeout --preserve-status -s TERM 3 "$game" --window "$@" || fail "the game did not end cleanly"

state=.local/state/dravenmark
expected=(".config/dravenmark/settings.ini" ".local/share/dravenmark/BIN/BAZ/NAME.OBJ"
    ".local/share/dravenmark/BIN/BAZ/SK1[0-3][0-9].OBJ" ".local/share/dravenmark/SAVE/*.sav"
    "$state/dravenmark.log" "$state/dravenmark.log.1" "$state/sessions/*.txt")
mapfile -t files < <(cd "$home" && find . -type f ! -path './.cache/*' | sed 's|^\./||' | sort)
for f in "${files[@]}"; do
    known=0
    for pattern in "${expected[@]}"; do
        # shellcheck disable=SC2053  # the patterns are globs on purpose
        [[ $f == $pattern ]] && known=1
    done
    [ $known -eq 1 ] || fail "a file the game should not have written: ~/$f"
done
for pattern in "${expected[@]}"; do
    found=0
    # shellcheck disable=SC2053
    for f in "${files[@]}"; do [[ $f == $pattern ]] && found=1; done
    [ $found -eq 1 ] || fail "no ~/$pattern (files: ${files[*]})"
done
[ -z "$(ls -A "$cwd")" ] || fail "files in the working folder: $(ls -A "$cwd")"
written=$(find "$data" -newer "$work/stamp")
[ -z "$written" ] || fail "written into the data folder: $written"
grep -q "data folder: $data\$" "$home/$state/dravenmark.log.1" || fail "the log names another data folder"
grep -q "video driver: dummy" "$home/$state/dravenmark.log" || fail "the game's log lacks the video driver"
echo "install check passed: ${#files[@]} files, all in the user's folders"
