#!/usr/bin/env bash
# A client that waits for each answer before it sends the next command gets it: the engine writes
# an answer out as soon as no further command is waiting.
set -euo pipefail
engine=$1
coproc ENGINE { "$engine"; }
# bash forgets ENGINE_PID once the coprocess is reaped, which may come before the wait
engine_pid=$ENGINE_PID
for command in "seed 3" "start 2 3 A|B" "state"; do
    echo "$command" >&"${ENGINE[1]}"
    if ! IFS= read -r -t 10 answer <&"${ENGINE[0]}"; then
        echo "no answer to \"$command\" while the engine waits for the next command"
        exit 1
    fi
    [[ $answer == '{"ok":true'* ]] || { echo "\"$command\" answered $answer"; exit 1; }
done
echo "quit" >&"${ENGINE[1]}"
wait "$engine_pid"
