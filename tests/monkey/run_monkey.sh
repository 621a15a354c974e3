#!/usr/bin/env bash
# Runs the GUI monkey in a fresh writable folder, with stand-ins for xdg-open and xdg-email: a
# desktop with no program for help pages or mail, where every twentieth help page is answered late
# (after the game stopped waiting) with a failure. Fails on a crash, a hang, any sanitizer report,
# or a screen of the list that was not reached; the log then tells how to play the run again.
# Exit status 3 when the run was clean but left screens of the list unreached.
#
#   run_monkey.sh MONKEY EVENTS SEED LOG [SCREEN...]
set -euo pipefail
monkey=$1 events=$2 seed=$3 log=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/user"
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
n=\$(( \$(cat "$work/calls" 2>/dev/null || echo 0) + 1 ))
echo \$n >"$work/calls"
[ \$(( n % 20 )) -eq 0 ] && { sleep 3; exit 1; }
exit 3
STUB
printf '#!/bin/sh\nexit 3\n' >"$work/bin/xdg-email"
chmod +x "$work/bin/xdg-open" "$work/bin/xdg-email"

status=0
# The settings and the log go to the same fresh place, never to the user's own.
PATH="$work/bin:$PATH" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
    timeout 1200 "$monkey" --events "$events" --seed "$seed" --writable "$work/user" \
    --log "$log" >"$work/out" 2>"$work/err" || status=$?
cat "$work/out"
if grep -qE 'Sanitizer|runtime error:' "$work/err"; then
    echo "a sanitizer reported:"
    grep -vE '^\s*$' "$work/err" | head -60
    status=${status/#0/1}
elif [ "$status" -ne 0 ]; then
    tail -n 20 "$work/err"
fi
unreached=0
for screen in "$@"; do
    if ! grep -q "^screens:.* $screen\b" "$work/out"; then
        echo "the monkey never reached $screen"
        unreached=1
    fi
done
[ "$status" -eq 0 ] && [ "$unreached" -eq 1 ] && status=3
if [ "$status" -ne 0 ]; then
    echo "last events (log $log):"
    tail -n 8 "$log"
    echo "play it again: $monkey --replay $log --writable FOLDER"
fi
exit "$status"
