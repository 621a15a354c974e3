#!/usr/bin/env bash
# Fuzz the readers of saved games, score tables and the profile, and the engine's line protocol,
# for a bounded time each, under AddressSanitizer and UndefinedBehaviorSanitizer. Needs clang
# (libFuzzer); skipped without it.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ not found: fuzzing skipped"
    exit 0
fi
seconds=${FUZZ_SECONDS:-20}
build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The engine starts from the commands of its scripted session (a first byte 0: no mission).
seeds="$build/seeds/engine_session"
mkdir -p "$seeds"
{ printf '\0'; grep -v '^#' tests/engine/scripts/session.txt; } >"$seeds/session"

for target in save_reader score_table_reader profile_reader engine_session; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    options=()
    [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
    dirs=("$corpus")
    [ -d "$build/seeds/$target" ] && dirs+=("$build/seeds/$target")
    echo "-- $target (${seconds} s)"
    "$build/fuzz_$target" "${dirs[@]}" "${options[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 2>&1 | tail -n 12
    # pipefail carries a crash of the fuzzer out of the pipe
done
