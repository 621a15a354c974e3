#!/usr/bin/env bash
# Runs the minimal bot of the protocol document (its first Python block) to the end of a mission.
set -euo pipefail
python=$1
doc=$2
engine=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed -n '/^```python$/,/^```$/p' "$doc" | sed '1d;/^```$/,$d' >"$work/bot.py"
out=$("$python" "$work/bot.py" "$engine")
echo "$out"
[[ $out == *"'type': 'missionEnd'"* ]]
