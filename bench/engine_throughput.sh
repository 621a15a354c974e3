#!/usr/bin/env bash
# The engine's speed as a bot sees it: the recorded bot session (tests/engine/recorded, some 3,000
# commands of 67 missions) piped through dravenmark-engine, and beside it a program with the same
# line I/O that only echoes (bench/programs/echo_lines.cpp), turn about, as whole processes.
# Also the engine's start alone (a single "quit"), and, when given, another engine (an older build)
# in the same turns. Usage: bench/engine_throughput.sh [build dir] [runs] [other engine]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
other=${3:-}
commands=$here/../tests/engine/recorded/bot_session.commands
count=$(wc -l <"$commands")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'quit\n' >"$tmp/quit"

run_ms() {  # program, input
    local start end
    start=$(date +%s%N)
    "$1" <"$2" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.2f\n", ns / 1e6 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for _ in $(seq "$runs"); do
    run_ms "$build/dravenmark-engine" "$commands" >>"$tmp/engine"
    run_ms "$build/bench_echo_lines" "$commands" >>"$tmp/echo"
    run_ms "$build/dravenmark-engine" "$tmp/quit" >>"$tmp/start"
    if [ -n "$other" ]; then run_ms "$other" "$commands" >>"$tmp/other"; fi
done
engine=$(median <"$tmp/engine")
echo_ms=$(median <"$tmp/echo")
start=$(median <"$tmp/start")
awk -v n="$count" -v e="$engine" -v x="$echo_ms" -v s="$start" -v r="$runs" 'BEGIN {
    printf "engine: %d commands in %.1f ms = %.0f commands/s (%.0f commands/s after its start of %.1f ms)\n", n, e, n / e * 1000, n / (e - s) * 1000, s
    printf "echo:   %d lines in %.1f ms = %.0f lines/s; the engine takes %.1f x its time (medians of %d)\n", n, x, n / x * 1000, e / x, r
}'
if [ -n "$other" ]; then
    awk -v n="$count" -v e="$engine" -v o="$(median <"$tmp/other")" 'BEGIN {
        printf "other:  %d commands in %.1f ms = %.0f commands/s; this engine is %.1f x as fast\n", n, o, n / o * 1000, o / e
    }'
fi
