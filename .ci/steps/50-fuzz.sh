#!/usr/bin/env bash
# Fuzz the readers of saved games, score tables and the profile for a bounded time each, under
# AddressSanitizer and UndefinedBehaviorSanitizer. Needs clang (libFuzzer); skipped without it.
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
for target in save_reader score_table_reader profile_reader; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "-- $target (${seconds} s)"
    "$build/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 2>&1 | tail -n 12
    # pipefail carries a crash of the fuzzer out of the pipe
done
