#!/usr/bin/env bash
# Formats the C++ sources in place (the files given, or every tracked one); with --check only
# reports files that differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
if [ $# -gt 0 ]; then
    files=("$@")  # paths as the caller gave them, relative to where it stands
else
    cd "$root"
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -v '^third_party/' || true)
fi
[ ${#files[@]} -eq 0 ] && exit 0
if [ $check -eq 1 ]; then
    clang-format --style=file:"$root/.clang-format" --dry-run --Werror "${files[@]}"
else
    clang-format --style=file:"$root/.clang-format" -i "${files[@]}"
fi
