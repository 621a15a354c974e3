#!/usr/bin/env bash
# Replays a recorded session through the engine and compares the answers byte for byte.
# Usage: replay_recorded.sh ENGINE COMMANDS ANSWERS
set -euo pipefail
engine=$1
commands=$2
answers=$3
got=$(mktemp)
trap 'rm -f "$got"' EXIT
"$engine" <"$commands" >"$got"
if ! cmp -s "$got" "$answers"; then
    line=$(cmp "$got" "$answers" | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
    echo "the answers differ from the recording first at command ${line:-?}: $(sed -n "${line:-1}p" "$commands")"
    echo "recorded: $(sed -n "${line:-1}p" "$answers" | cut -c1-400)"
    echo "now:      $(sed -n "${line:-1}p" "$got" | cut -c1-400)"
    exit 1
fi
echo "$(wc -l <"$answers") answers as recorded"
