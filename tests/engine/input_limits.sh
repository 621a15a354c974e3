#!/usr/bin/env bash
# The engine's executable under input no command can be: a line of 50 MB is refused and the next
# command is answered as usual; a saved game that is a FIFO (or a folder) is refused at once.
set -euo pipefail
engine=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkfifo "$work/fifo.sav"
mkdir "$work/folder.sav"
{
    echo "seed 1"
    head -c 50000000 /dev/zero | tr '\0' x
    printf '\nscenarios\n'
    echo "load $work/fifo.sav"
    echo "load $work/folder.sav"
} | timeout 60 "$engine" >"$work/answers"

expected='{"ok":false,"error":"the line is too long (50000000 characters; at most 1000)"}'
status=0
[[ $(wc -l <"$work/answers") -eq 5 ]] || { echo "expected 5 answers:"; head -c 300 "$work/answers"; status=1; }
[[ $(sed -n 2p "$work/answers") == "$expected" ]] || { echo "line 2: $(sed -n 2p "$work/answers" | head -c 200)"; status=1; }
[[ $(sed -n 3p "$work/answers") == '{"ok":true,"scenarios":'* ]] || { echo "line 3 is no answer"; status=1; }
for n in 4 5; do
    [[ $(sed -n ${n}p "$work/answers") == '{"ok":false,"error":"The saved game '*'could not be read: not a regular file."}' ]] ||
        { echo "line $n: $(sed -n ${n}p "$work/answers")"; status=1; }
done
exit $status
