#!/usr/bin/env bash
# Plays a transcript through the engine. Lines starting with "#expect " give a text the answer to
# the next command must contain; other lines starting with "#" are comments. The script is played
# twice: both runs must answer byte for byte the same, one JSON line per command.
set -euo pipefail
engine=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -v '^#' "$script" >"$work/commands" || true
"$engine" <"$work/commands" >"$work/first"
"$engine" <"$work/commands" >"$work/second"
if ! cmp -s "$work/first" "$work/second"; then
    echo "two runs of $script answered differently:"
    diff "$work/first" "$work/second" | head -20
    exit 1
fi

status=0
answer=0
expect=()
while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line == "#expect "* ]]; then
        expect+=("${line#\#expect }")
        continue
    fi
    [[ $line == "#"* ]] && continue
    answer=$((answer + 1))
    got=$(sed -n "${answer}p" "$work/first")
    if [[ $got != '{"ok":'* ]]; then
        echo "command $answer ($line): not an answer: $got"
        status=1
    fi
    for e in "${expect[@]}"; do
        if [[ $got != *"$e"* ]]; then
            echo "command $answer ($line): expected $e in"
            echo "  $got"
            status=1
        fi
    done
    expect=()
    [[ $line == "quit" ]] && break
done <"$script"
if [[ $(wc -l <"$work/first") -ne $answer ]]; then
    echo "expected $answer answers, got $(wc -l <"$work/first")"
    status=1
fi
exit $status
